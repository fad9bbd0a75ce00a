#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "game.hpp"
#include "platform/fake_audio.hpp"
#include "platform/os/log.hpp"
#include "platform/os/record_activity.hpp"
#include "platform/render/renderer.hpp"
#include "platform/scene/engine.hpp"
#include "platform/temp_dir_fixture.hpp"
#include "room/interfejs.hpp"
#include "services/input.hpp"
#include "services/morvane_cms.hpp"
#include "services/parental_gate.hpp"
#include "services/run_state.hpp"
#include "shell/btn_click.hpp"
#include "shell/glavni_meni.hpp"
#include "shell/room_select.hpp"

namespace shell::testing {

/// The whole game on its own scenes and a null renderer, with the native side recording its calls. Each
/// run starts as a fresh process would: the game's start puts the run-wide statics back.
class GameFixture : public platform::testing::TempDirTest {
  protected:
    void SetUp() override {
        TempDirTest::SetUp();
        platform::Log::setEcho(false);
        platform::Log::clear();
    }
    void TearDown() override {
        engine_.reset();
        services::Input::TurnOnUserInteraction();
        TempDirTest::TearDown();
    }

    enum class Native { record, none };

    /// Starts the run like the command line: in the splash, or in `scene` as if the splash had run.
    void start(std::optional<std::string> scene = std::nullopt, Native kind = Native::record) {
        open(kind);
        engine_->startScene(game::prepareFirstScene(*engine_, {scene, std::nullopt}));
    }
    /// Starts the run in `scene` with no splash run before it: a cold start there.
    void coldStart(const std::string& scene) {
        open(Native::record);
        engine_->startScene(scene);
    }
    void open(Native kind, platform::Screen screen = {1280, 720, 160}) {
        platform::EngineOptions o;
        o.assets = DH_SOURCE_ASSETS;
        o.dataDir = dir_ / "data";
        o.screen = screen;
        o.renderEveryFrame = false;
        renderer_ = std::make_unique<platform::NullRenderer>(screen.width, screen.height);
        engine_ = std::make_unique<platform::Engine>(o, *renderer_);
        auto audio = std::make_unique<platform::testing::FakeAudio>();
        audio_ = audio.get();
        engine_->setAudio(std::move(audio));
        // Every run of a test is on the same day: the daily reward grants on its first run only.
        engine_->clock().set({2026, 5, 4, 10, 0, 0, 0}, 0);
        if (kind == Native::record) {
            auto activity = std::make_unique<platform::RecordActivity>();
            native_ = activity.get();
            engine_->setActivity(std::move(activity));
        }
        game::registerGame(*engine_);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine_->step(kDt);
    }
    /// Runs frames until `seconds` of game time have passed.
    void wait(double seconds) { frames(static_cast<int>(seconds / kDt + 0.5)); }
    std::string scene() const { return engine_->world().sceneName(); }
    platform::World& world() { return engine_->world(); }
    /// The back key goes down for one frame.
    void backKey() {
        engine_->input().keyDown(platform::KeyCode::Escape);
        frames(1);
        engine_->input().keyUp(platform::KeyCode::Escape);
    }
    /// A tap at the centre of what the automation finds by `name`: a sprite button or a widget.
    void click(const std::string& name) {
        const auto at = engine_->automation().locate(name);
        ASSERT_TRUE(at) << name;
        engine_->input().pointerDown(*at);
        frames(1);
        engine_->input().pointerUp(*at);
        frames(1);
    }
    /// The native side's message between frames.
    void native(const std::string& method, const std::string& text = {}) {
        engine_->native().post({method, text});
        frames(1);
    }
    /// How many times the native side was asked for `method` with `argument`.
    int calls(const std::string& method, const std::string& argument) const {
        int n = 0;
        if (native_)
            for (const auto& c : native_->calls())
                n += c.method == method && c.args == std::vector<std::string>{argument};
        return n;
    }

    static constexpr float kDt = 1.0f / 50;
    std::unique_ptr<platform::NullRenderer> renderer_;
    std::unique_ptr<platform::Engine> engine_;
    platform::RecordActivity* native_ = nullptr;
    platform::testing::FakeAudio* audio_ = nullptr;
};

}  // namespace shell::testing
