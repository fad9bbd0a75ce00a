#pragma once

#include "platform/scene/component.hpp"

namespace shell {

/// Turns the sprite on its object at a steady rate, to show that the game is busy.
///
/// Scene data: {"type": "LoadingSpinner", "degreesPerSecond": -240} (negative turns clockwise).
class LoadingSpinner : public platform::Behaviour {
  public:
    float degreesPerSecond = -240;

    void update() override;
    void configure(const nlohmann::json& fields) override;
};

}  // namespace shell
