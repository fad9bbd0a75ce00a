/*
 * Starts the game on a null renderer, with a data folder of its own, and gives the room tests
 * short ways to drive it and read it. SetUp empties the folder and opens the scene; a test may
 * call open again for another screen shape or to reload what was saved, since the folder outlives
 * the engine. Game time moves as frames steps the engine. The accessors look objects up by name at
 * each call, so references taken before a second open must not be used after it.
 */
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "catalogue/menu_items.hpp"
#include "game.hpp"
#include "platform/os/log.hpp"
#include "platform/render/renderer.hpp"
#include "platform/scene/engine.hpp"
#include "platform/scene/game_object.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/scroll_view.hpp"
#include "rewards/daily_rewards.hpp"
#include "room/furniture.hpp"
#include "room/interfejs.hpp"
#include "services/run_state.hpp"

namespace room::testing {

/// The game's own room scene on a null renderer, started as the command line starts it.
class IgraFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        // Per suite, test and process, so runs side by side never share a folder.
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        data_ =
            std::filesystem::temp_directory_path() / "dollhouse-tests" /
            (std::string(info->test_suite_name()) + "." + info->name() + "." + std::to_string(::getpid()));
        std::filesystem::remove_all(data_);
        platform::Log::setEcho(false);
        platform::Log::clear();
        open(1280, 720);
    }
    void TearDown() override {
        engine_.reset();
        // Static state outlives the engine, so a test that changed nagrada must not pass it on to
        // the next one. ReturnDollImage follows so that it runs with the restored value.
        services::RunState::nagrada = 1;
        catalogue::MenuItems::ReturnDollImage();
        std::filesystem::remove_all(data_);
    }
    void open(int width, int height, int room = 1, float dpi = 160) {
        // The old engine was built on the old renderer, so it goes first. The order of the members
        // keeps the same rule at destruction: engine_ is declared last and is destroyed first.
        engine_.reset();
        platform::EngineOptions o;
        o.assets = DH_SOURCE_ASSETS;
        o.dataDir = data_;
        o.screen = {width, height, dpi};
        o.renderEveryFrame = drawFrames_;
        renderer_ = std::make_unique<platform::NullRenderer>(width, height);
        engine_ = std::make_unique<platform::Engine>(o, *renderer_);
        game::registerGame(*engine_);
        engine_->startScene(game::prepareFirstScene(*engine_, {"igra", room}));
        frames(2);
    }
    void frames(int n, float dt = 1.0f / 60) {
        for (int i = 0; i < n; ++i) engine_->step(dt);
    }
    platform::World& world() { return engine_->world(); }
    Interfejs& ui() { return *world().find("Main Camera")->getComponent<Interfejs>(); }
    Furniture& furniture() { return *world().find("Main Camera")->getComponent<Furniture>(); }
    platform::ui::Button& button(const std::string& name) {
        platform::GameObject* o = world().find(name);
        EXPECT_NE(o, nullptr) << name;
        return *o->getComponent<platform::ui::Button>();
    }
    // The names of the strip's buttons in child order, which the tests compare with catalogue
    // order.
    std::vector<std::string> strip() {
        std::vector<std::string> names;
        for (platform::GameObject* c : world().find("scrollContent")->children()) names.push_back(c->name());
        return names;
    }
    float scroll() {
        return world()
            .find("ScrollMeni")
            ->getComponent<platform::ui::ScrollView>()
            ->horizontalNormalizedPosition();
    }

    bool drawFrames_ = false;  // as in a window: every frame that shows something new is drawn
    std::filesystem::path data_;
    std::unique_ptr<platform::NullRenderer> renderer_;
    std::unique_ptr<platform::Engine> engine_;
};

}  // namespace room::testing
