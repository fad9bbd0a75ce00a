#pragma once

#include "platform/scene/component.hpp"

namespace shell {

/// The splash scene's controller: after `delay` seconds it lets the other screens through their
/// cold-start guards, loads the main menu and asks for the banner. Main thread only.
///
/// Scene data: {"type": "SplashScreen", "delay": 2}.
class SplashScreen : public platform::Behaviour {
  public:
    /// Seconds the splash stays.
    float delay = 2;

    void start() override;
    void configure(const nlohmann::json& fields) override;

  private:
    platform::Routine Splash();
};

}  // namespace shell
