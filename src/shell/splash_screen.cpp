/*
 * Waits out the configured delay in a routine, then sets three flags in the shared run state
 * before it loads the menu scene, so that scene's code finds them set, and last asks for the
 * banner if there is a CMS instance.
 */
#include "shell/splash_screen.hpp"

#include <nlohmann/json.hpp>

#include "platform/scene/engine.hpp"
#include "platform/scene/json_fields.hpp"
#include "room/interfejs.hpp"
#include "services/morvane_cms.hpp"
#include "services/run_state.hpp"
#include "shell/glavni_meni.hpp"
#include "shell/room_select.hpp"

namespace shell {

void SplashScreen::start() {
    startRoutine(Splash());
}

platform::Routine SplashScreen::Splash() {
    co_await platform::WaitSeconds{delay};
    services::RunState::bSplash.GlavniMeni = true;
    services::RunState::bSplash.RoomSelect = true;
    services::RunState::bSplash.Interfejs = true;
    engine().world().loadScene("meni");
    if (auto* cms = services::MorvaneCMS::Instance(engine()))
        cms->ShowBanner("Banner");
}

void SplashScreen::configure(const nlohmann::json& fields) {
    delay = platform::readFloat(fields, "delay", delay);
    // Zero is allowed; the negated test also refuses NaN.
    if (!(delay >= 0))
        throw std::runtime_error("field \"delay\" must not be negative");
}

}  // namespace shell
