#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "platform/engine.hpp"
#include "platform/log.hpp"
#include "platform/renderer.hpp"

namespace platform::testing {

/// A fresh engine on a null renderer with its own assets and data folders under the test's temp dir.
class EngineFixture : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        root_ = std::filesystem::temp_directory_path() / "dollhouse-tests" /
                (std::string(info->test_suite_name()) + "." + info->name());
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(root_ / "assets" / "scenes");
        std::filesystem::create_directories(root_ / "assets" / "resources");
        Log::setEcho(false);
        Log::clear();
    }
    void TearDown() override {
        engine_.reset();
        std::filesystem::remove_all(root_);
    }

    Engine& engine() {
        if (!engine_) {
            EngineOptions o;
            o.assets = root_ / "assets";
            o.dataDir = root_ / "data";
            o.screen = screen_;
            o.renderEveryFrame = false;
            engine_ = std::make_unique<Engine>(o, renderer_);
        }
        return *engine_;
    }
    World& world() { return engine().world(); }

    void writeAsset(const std::string& relative, const std::string& text) {
        const auto path = root_ / "assets" / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path) << text;
    }
    /// Runs `n` frames of `dt` seconds.
    void frames(int n, float dt = 1.0f / 60) {
        for (int i = 0; i < n; ++i) engine().step(dt);
    }

    std::filesystem::path root_;
    Screen screen_{1920, 1080, 320};
    NullRenderer renderer_;
    std::unique_ptr<Engine> engine_;
};

}  // namespace platform::testing
