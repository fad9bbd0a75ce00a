#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "platform/os/log.hpp"
#include "platform/render/renderer.hpp"
#include "platform/scene/engine.hpp"
#include "temp_dir_fixture.hpp"

namespace platform::testing {

/// A fresh engine on a null renderer with its own assets/ and data/ folders in the test's folder.
class EngineFixture : public TempDirTest {
protected:
    void SetUp() override {
        TempDirTest::SetUp();
        std::filesystem::create_directories(dir_ / "assets" / "scenes");
        std::filesystem::create_directories(dir_ / "assets" / "resources");
        Log::setEcho(false);
        Log::clear();
    }
    void TearDown() override {
        engine_.reset();  // before the folders go
        TempDirTest::TearDown();
    }

    Engine& engine() {
        if (!engine_) {
            EngineOptions o;
            o.assets = dir_ / "assets";
            o.dataDir = dir_ / "data";
            o.screen = screen_;
            o.renderEveryFrame = false;
            engine_ = std::make_unique<Engine>(o, renderer_);
        }
        return *engine_;
    }
    World& world() { return engine().world(); }

    void writeAsset(const std::string& relative, const std::string& text) {
        const auto path = dir_ / "assets" / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path) << text;
    }
    /// Runs `n` frames of `dt` seconds.
    void frames(int n, float dt = 1.0f / 60) {
        for (int i = 0; i < n; ++i) engine().step(dt);
    }
    /// The primary pointer goes down, moves or comes up at `at` (screen pixels, origin bottom-left),
    /// then one frame runs.
    void press(Vec2 at) {
        engine().input().pointerDown(at);
        frames(1);
    }
    void moveTo(Vec2 at) {
        engine().input().pointerMove(at);
        frames(1);
    }
    void release(Vec2 at) {
        engine().input().pointerUp(at);
        frames(1);
    }

    Screen screen_{1920, 1080, 320};
    NullRenderer renderer_;
    std::unique_ptr<Engine> engine_;
};

}  // namespace platform::testing
