#include "game.hpp"
#include "pictures/capture_cam.hpp"
#include "pictures/capture_cam_house.hpp"
#include "platform/scene/engine.hpp"
#include "platform/scene/object_template.hpp"
#include "rewards/daily_rewards.hpp"
#include "rewards/help_test.hpp"
#include "room/drag_handler.hpp"
#include "room/furniture.hpp"
#include "room/interfejs.hpp"
#include "room/undo_redo.hpp"
#include "services/audio_system.hpp"
#include "services/input.hpp"
#include "services/morvane_cms.hpp"
#include "services/parental_gate.hpp"
#include "services/run_state.hpp"
#include "shell/ad_in_loading.hpp"
#include "shell/btn_click.hpp"
#include "shell/event_test.hpp"
#include "shell/glavni_meni.hpp"
#include "shell/loading_spinner.hpp"
#include "shell/privacy_policy_loader.hpp"
#include "shell/room_select.hpp"
#include "shell/screen_size.hpp"
#include "shell/splash_screen.hpp"

namespace game {

namespace {
constexpr const char* kFirstScene = "splashScreen";

// The run-wide objects the splash scene makes, for a run that starts in another scene.
void makeRunWideObjects(platform::Engine& engine) {
    for (const char* path : {"runwide/AUDIO", "runwide/MorvaneCMS"})
        engine.scenes().instantiate(*engine.resources().load<platform::ObjectTemplate>(path), engine.world());
}
}  // namespace

void registerGame(platform::Engine& engine) {
    // SDL on Android may call the game's main again in the same process: nothing the last run left in the
    // run-wide statics may reach this one. The rest clear themselves: the live-instance pointers and the
    // click event's subscribers go with their objects, the catalogue's reward lock is set again from the
    // step whenever the menu reads it, and Input::attach below starts the input afresh.
    services::RunState::resetRun();
    services::ParentalGate::resetRun();
    services::MorvaneCMS::resetRun();
    engine.components().add<room::Furniture>("Furniture");
    engine.components().add<room::DragHandler>("DragHandler");
    engine.components().add<room::Interfejs>("Interfejs");
    engine.components().add<pictures::CaptureCam>("CaptureCam");
    engine.components().add<pictures::CaptureCamHouse>("CaptureCamHouse");
    engine.components().add<room::UndoRedo>("UndoRedo");
    engine.components().add<shell::ScreenSize>("ScreenSize");
    engine.components().add<shell::EventTest>("EventTest");
    engine.components().add<shell::PrivacyPolicyLoader>("PrivacyPolicyLoader");
    engine.components().add<services::ParentalGate>("ParentalGate");
    engine.components().add<services::MorvaneCMS>("MorvaneCMS");
    engine.components().add<services::AudioSystem>("AudioSystem");
    engine.components().add<shell::SplashScreen>("SplashScreen");
    engine.components().add<shell::AdInLoading>("AdInLoading");
    engine.components().add<shell::LoadingSpinner>("LoadingSpinner");
    engine.components().add<shell::BtnClick>("BtnClick");
    engine.components().add<shell::GlavniMeni>("GlavniMeni");
    engine.components().add<shell::RoomSelect>("RoomSelect");
    engine.components().add<rewards::DailyRewards>("DailyRewards");
    engine.components().add<rewards::HelpTest>("HelpTest");
    services::Input::attach(engine);
}

std::string prepareFirstScene(platform::Engine& engine, const StartOptions& options) {
    if (options.scene) {
        services::RunState::bSplash.GlavniMeni = true;
        services::RunState::bSplash.RoomSelect = true;
        services::RunState::bSplash.Interfejs = true;
        // A room opened straight from the command line is room 1 unless --room says otherwise.
        services::RunState::SelectedRoom = options.room.value_or(1);
    }
    const std::string first = options.scene.value_or(kFirstScene);
    if (first != kFirstScene)
        makeRunWideObjects(engine);
    return first;
}

}  // namespace game
