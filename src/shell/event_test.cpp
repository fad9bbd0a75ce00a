/*
 * Converts a drag distance in centimetres to pixels for the UI dispatcher when the behaviour
 * starts.
 */
#include "shell/event_test.hpp"

#include <nlohmann/json.hpp>

#include "platform/scene/engine.hpp"
#include "platform/scene/json_fields.hpp"
#include "platform/ui/event_dispatcher.hpp"

namespace shell {

void EventTest::start() {
    if (!eventSystem)
        eventSystem = gameObject().getHandle<platform::ui::EventDispatcher>();
    SetDragThreshold();
}

void EventTest::SetDragThreshold() {
    if (!eventSystem)
        return;
    // At 300 dots per inch the default 0.5 cm gives 0.5 × 300 ÷ 2.54 = 59.05, stored as 59.
    eventSystem->dragThreshold = static_cast<int>(dragThresholdCM * engine().screen().dpi / inchToCm);
}

void EventTest::configure(const nlohmann::json& fields) {
    dragThresholdCM = platform::readFloat(fields, "dragThresholdCM", dragThresholdCM);
    // Zero is accepted.
    if (dragThresholdCM < 0)
        throw std::runtime_error("field \"dragThresholdCM\" must not be negative");
}

}  // namespace shell
