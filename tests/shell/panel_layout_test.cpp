// Every panel of the main menu and the room selection, opened on the screens phones and tablets have:
// each button on show lies on the screen, above the banner, and clear of the buttons outside its panel,
// and takes a finger's press over 48 dp without reaching into a neighbour's.
#include <gtest/gtest.h>

#include "game_fixture.hpp"
#include "platform/scene/camera.hpp"
#include "screen_shapes.hpp"
#include "services/run_state.hpp"
#include "shell/privacy_policy_loader.hpp"
#include "shell/room_shots_strip.hpp"

namespace shell {
namespace {

class PanelLayout : public testing::GameFixture {
  protected:
    /// Starts `scene` on a screen of that shape and density.
    void startOn(const testing::ScreenShape& shape, float dpi, const char* scene) {
        engine_.reset();
        services::RunState::bSplash.GlavniMeni = services::RunState::bSplash.RoomSelect = false;
        services::RunState::bEnabled.reset();
        open(Native::record, {shape.width, shape.height, dpi});
        engine_->startScene(game::prepareFirstScene(*engine_, {scene, std::nullopt}));
    }
    /// The room selection's small room pictures lie whole on the screen, above the banner, and off the
    /// room buttons.
    void smallPicturesShow() {
        const auto* camera = world().find("Main Camera")->getComponent<platform::Camera>();
        const platform::Screen& s = engine_->screen();
        auto onScreen = [&](platform::Vec3 centre, platform::Vec2 half) {
            const platform::Vec3 lo = camera->worldToScreenPoint({centre.x - half.x, centre.y - half.y, 0});
            const platform::Vec3 hi = camera->worldToScreenPoint({centre.x + half.x, centre.y + half.y, 0});
            return platform::Rect{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
        };
        for (int n = 1; n <= 4; ++n) {
            const std::string name = "select room_btn" + std::to_string(n);
            const platform::Rect r =
                onScreen(world().find(name)->position(), {0.46f, RoomShotsStrip::kHalfHeight});
            EXPECT_TRUE(r.x >= 0 && r.x + r.w <= s.width && r.y + r.h <= s.height)
                << name << " off the screen";
            EXPECT_GE(r.y, s.bannerHeight()) << name << " under the banner";
            for (int m = 1; m <= 4; ++m) {
                const platform::Rect b =
                    onScreen(world().find("btnRoom" + std::to_string(m))->position(), {1.44f, 0.8f});
                EXPECT_FALSE(r.x < b.x + b.w && b.x < r.x + r.w && r.y < b.y + b.h && b.y < r.y + r.h)
                    << name << " over btnRoom" << m;
            }
        }
    }
    /// The faults of the buttons on show, `panel` open.
    void check(const std::string& panel) {
        for (const std::string& fault : testing::buttonFaults(*engine_, panel))
            ADD_FAILURE() << panel << ": " << fault;
    }
};

TEST_F(PanelLayout, TheMenusPanelsKeepTheirButtonsOnTheScreenAndClearOfTheBanner) {
    for (const auto& shape : testing::kScreenShapes)
        for (const float dpi : testing::kDensities) {
            if (dpi > shape.maxDpi)
                continue;
            SCOPED_TRACE(std::string(shape.name) + " at " + std::to_string(static_cast<int>(dpi)) + " dpi");
            std::filesystem::remove_all(dir_ / "data");  // a first run: the reward panel opens
            startOn(shape, dpi, "meni");
            wait(0.6);
            check("MenuDailyRewards");
            click("btnCollect");
            wait(0.6);
            check("");
            for (const char* open : {"btnSettings", "btnTutorial"}) {
                click(open);
                wait(0.5);
                check(open == std::string("btnSettings") ? "MenuSettings" : "MenuTutorial");
                backKey();
                wait(0.6);
            }
            click("btnPrivacy");
            frames(3);
            check("MenuPrivacy");
            // The grown-up's check veils the panel: only its keys' hit areas count.
            click("txtPrivacyLink");
            wait(0.4);
            for (const std::string& fault : testing::hitAreaFaults(*engine_))
                ADD_FAILURE() << "MenuParentalGate: " << fault;
        }
}

TEST_F(PanelLayout, TheRoomSelectionsPanelsKeepTheirButtonsOnTheScreenAndClearOfTheBanner) {
    for (const auto& shape : testing::kScreenShapes)
        for (const float dpi : testing::kDensities) {
            if (dpi > shape.maxDpi)
                continue;
            SCOPED_TRACE(std::string(shape.name) + " at " + std::to_string(static_cast<int>(dpi)) + " dpi");
            startOn(shape, dpi, "room_select");
            frames(2);
            check("");
            smallPicturesShow();
            RoomSelect& screen = *world().find("Main Camera")->getComponent<RoomSelect>();
            screen.btnResetClick();
            frames(1);
            check("MenuResetConfirm");
            screen.btnResetNoClick();
            screen.Captured();
            frames(1);
            check("MenuShare");
            screen.ShowMessageOK();
            frames(1);
            check("MenuInfo");
        }
}

}  // namespace
}  // namespace shell
