#pragma once

#include "platform/scene/component.hpp"
#include "platform/scene/object_handle.hpp"

namespace platform::ui {
class EventDispatcher;
}

namespace shell {

/// Sets the UI dispatcher's drag threshold in centimetres on the glass, so a press travels the same
/// distance on every screen density before it counts as a drag.
class EventTest : public platform::Behaviour {
  public:
    static constexpr float inchToCm = 2.54f;
    /// The dispatcher to set; when the scene names none, the one on this object.
    platform::ComponentHandle<platform::ui::EventDispatcher> eventSystem;
    float dragThresholdCM = 0.5f;

    void start() override;
    /// Threshold in whole pixels: dragThresholdCM × density ÷ 2.54, truncated. No dispatcher: nothing.
    void SetDragThreshold();

    void configure(const nlohmann::json& fields) override;
};

}  // namespace shell
