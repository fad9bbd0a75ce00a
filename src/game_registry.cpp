/*
 * Connects the game's behaviours to the engine by name and sets up the shared state a run needs
 * before its first scene. A start at the splash screen needs little, since that scene makes the
 * run-wide objects itself; a start elsewhere has them made here and the splash flags set as if it
 * had run. The scene is only named, not started: that is left to the caller.
 */
#include "game.hpp"

#include "platform/engine.hpp"
#include "pictures/capture_cam.hpp"
#include "pictures/capture_cam_house.hpp"
#include "platform/object_template.hpp"
#include "rewards/daily_rewards.hpp"
#include "rewards/help_test.hpp"
#include "room/drag_handler.hpp"
#include "room/furniture.hpp"
#include "room/interfejs.hpp"
#include "room/undo_redo.hpp"
#include "services/input.hpp"
#include "services/morvane_cms.hpp"
#include "shell/ad_in_loading.hpp"
#include "shell/audio_system.hpp"
#include "shell/btn_click.hpp"
#include "shell/event_test.hpp"
#include "shell/glavni_meni.hpp"
#include "shell/loading_spinner.hpp"
#include "shell/parental_gate.hpp"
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
    // The string is what scene data gives as a component's "type", so {"type": "MorvaneCMS"}
    // builds a services::MorvaneCMS. Changing a string here breaks the data that uses it, while
    // the C++ class can be renamed freely.
    engine.components().add<room::Furniture>("Furniture");
    engine.components().add<room::DragHandler>("DragHandler");
    engine.components().add<room::Interfejs>("Interfejs");
    engine.components().add<pictures::CaptureCam>("CaptureCam");
    engine.components().add<pictures::CaptureCamHouse>("CaptureCamHouse");
    engine.components().add<room::UndoRedo>("UndoRedo");
    engine.components().add<shell::ScreenSize>("ScreenSize");
    engine.components().add<shell::EventTest>("EventTest");
    engine.components().add<shell::PrivacyPolicyLoader>("PrivacyPolicyLoader");
    engine.components().add<shell::ParentalGate>("ParentalGate");
    engine.components().add<services::MorvaneCMS>("MorvaneCMS");
    engine.components().add<shell::AudioSystem>("AudioSystem");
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
    // Without a scene, options.room is ignored and SelectedRoom keeps its value.
    if (options.scene) {
        // Each of the three classes keeps its own flag, so all must be set together.
        shell::GlavniMeni::bSplash = true;
        shell::RoomSelect::bSplash = true;
        room::Interfejs::bSplash = true;
        // A room opened straight from the command line is room 1 unless --room says otherwise.
        room::Interfejs::SelectedRoom = options.room.value_or(1);
    }
    const std::string first = options.scene.value_or(kFirstScene);
    // Compares the name rather than testing options.scene: asking for "splashScreen" outright
    // still sets the flags above, but must not make the run-wide objects, or the splash scene
    // would add a second set.
    if (first != kFirstScene) makeRunWideObjects(engine);
    return first;
}

}  // namespace game
