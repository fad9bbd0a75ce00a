// The game's own scenes drawn by the headless SDL renderer, for benchmarks that need real captures: the
// room scene furnished differently for each of the four rooms, and the room selection scene with their
// thumbnails, each with its capture camera ready as the scene leaves it.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "catalogue/menu_items.hpp"
#include "game.hpp"
#include "pictures/capture_cam.hpp"
#include "pictures/capture_cam_house.hpp"
#include "platform/capture/render_capture.hpp"
#include "platform/images/picture_job.hpp"
#include "platform/os/log.hpp"
#include "platform/scene/camera.hpp"
#include "platform/scene/engine.hpp"
#include "platform/sdl/sdl_app.hpp"
#include "rewards/daily_rewards.hpp"
#include "room/furniture.hpp"
#include "room/interfejs.hpp"
#include "services/run_state.hpp"

namespace bench {

/// One scene of the game on a 1920 x 1080 headless screen. Rooms 1 to 4 get items and coverings of
/// their own; room 0 is the room selection, shown with the thumbnails the rooms left in `dataDir`.
class GameScene {
  public:
    GameScene(int room, const std::filesystem::path& dataDir) {
        platform::Log::setEcho(false);
        std::string error;
        app_ = platform::sdl::SdlApp::create({true, 1920, 1080, std::nullopt, "bench"}, &error);
        if (!app_)
            return;
        platform::EngineOptions options;
        options.assets = DH_SOURCE_ASSETS;
        options.dataDir = dataDir;
        options.screen = app_->screen();
        options.renderEveryFrame = false;
        engine_ = std::make_unique<platform::Engine>(options, app_->renderer());
        game::registerGame(*engine_);
        services::RunState::nagrada = 7;  // every doll earned
        engine_->startScene(
            game::prepareFirstScene(*engine_, {room ? "igra" : "room_select", room ? room : 1}));
        step(2);
        if (room)
            furnish(room);
    }
    ~GameScene() {
        engine_.reset();
        app_.reset();
    }
    bool ok() const { return engine_ != nullptr; }
    platform::Engine& engine() { return *engine_; }
    platform::sdl::SdlApp& app() { return *app_; }
    void step(int frames) {
        for (int i = 0; i < frames; ++i) engine_->step(1.0f / 60);
    }
    platform::Camera& captureCamera() {
        return *engine_->world().find("ScreenCaptureCam")->getComponent<platform::Camera>();
    }
    /// The render size the scene's capture controller worked out.
    std::pair<int, int> renderSize() {
        platform::GameObject* o = engine_->world().find("ScreenCaptureCam");
        if (auto* room = o->getComponent<pictures::CaptureCam>())
            return {room->tw, room->th};
        auto* house = o->getComponent<pictures::CaptureCamHouse>();
        return {house->tw, house->th};
    }

  private:
    // Every fourth item of groups 1 to 6 (room n takes those from n - 1 on), spread along the room, and
    // the n-th wall and floor covering.
    void furnish(int room) {
        auto* furniture = engine_->world().find("Main Camera")->getComponent<room::Furniture>();
        int index = 0, placed = 0;
        for (const auto& [key, entry] : catalogue::MenuItems::mitd()) {
            const int group = std::stoi(key.substr(1, 2));
            if (catalogue::isCovering(entry->RoomPos) || index++ % 4 != room - 1 || placed == 18)
                continue;
            const float x = -5.5f + static_cast<float>(placed % 9) * 1.35f;
            if (furniture->CreateItem(key, group, {x, placed < 9 ? 1.0f : -1.0f, 0}))
                ++placed;
        }
        char wall[8], floor[8];
        std::snprintf(wall, sizeof wall, "M07_%02d", room);
        std::snprintf(floor, sizeof floor, "M08_%02d", room);
        furniture->CreateItem(wall, 7, {});
        furniture->CreateItem(floor, 8, {});
        step(240);  // everything settles
    }

    std::unique_ptr<platform::sdl::SdlApp> app_;
    std::unique_ptr<platform::Engine> engine_;
};

/// The read-back of one real capture of a scene, BGRA as the capture cameras leave it.
inline platform::Image realCapture(GameScene& scene) {
    platform::RenderCapture capture;
    const auto [tw, th] = scene.renderSize();
    capture.prepare(tw, th);
    capture.render(scene.captureCamera(), scene.engine().renderer());
    capture.readBack(scene.captureCamera(), scene.engine().renderer());
    return capture.pixels();
}

/// A data folder holding the thumbnails of the four furnished rooms, made once per process.
inline const std::filesystem::path& houseData() {
    static const std::filesystem::path dir = [] {
        const auto d =
            std::filesystem::temp_directory_path() / ("dollhouse-bench-house-" + std::to_string(::getpid()));
        std::filesystem::remove_all(d);
        for (int room = 1; room <= 4; ++room) {
            GameScene scene(room, d);
            if (!scene.ok())
                break;
            auto* cam = scene.engine().world().find("ScreenCaptureCam")->getComponent<pictures::CaptureCam>();
            cam->CaptureScreenOnPause();
        }
        return d;
    }();
    return dir;
}

}  // namespace bench
