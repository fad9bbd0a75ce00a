/*
 * Builds an SDL app and then an engine that draws through its renderer before each test, and takes
 * both down afterwards in the reverse order.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/os/log.hpp"
#include "platform/scene/engine.hpp"
#include "platform/sdl/sdl_app.hpp"
#include "platform/temp_dir_fixture.hpp"

namespace platform::sdl::testing {

/// A headless SDL run of the screen size given, with an engine on its renderer over the game's assets.
class SdlFixture : public platform::testing::TempDirTest {
  protected:
    SdlFixture(int width, int height) : width_(width), height_(height) {}

    void SetUp() override {
        TempDirTest::SetUp();
        Log::setEcho(false);
        std::string error;
        app_ = SdlApp::create({true, width_, height_, std::nullopt, "test"}, &error);
        // A failed assertion leaves SetUp here, so the null app is not used below; TearDown copes
        // with both pointers empty.
        ASSERT_NE(app_, nullptr) << error;
        EngineOptions o;
        o.assets = DH_SOURCE_ASSETS;
        o.dataDir = dir_ / "data";
        o.screen = app_->screen();
        o.renderEveryFrame = false;
        engine_ = std::make_unique<Engine>(o, app_->renderer());
    }
    void TearDown() override {
        // The engine goes first because it refers to the renderer that app_ owns.
        engine_.reset();
        app_.reset();
        TempDirTest::TearDown();
    }

    int width_, height_;
    std::unique_ptr<SdlApp> app_;
    std::unique_ptr<Engine> engine_;
};

}  // namespace platform::sdl::testing
