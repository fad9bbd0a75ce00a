// Every panel of the main menu and the room selection, opened on the screens phones and tablets have:
// each button on show lies on the screen, above the banner, and clear of the buttons outside its panel.
#include <gtest/gtest.h>

#include "game_fixture.hpp"
#include "screen_shapes.hpp"
#include "shell/privacy_policy_loader.hpp"

namespace shell {
namespace {

class PanelLayout : public testing::GameFixture {
  protected:
    /// Starts `scene` on a screen of that shape and density.
    void startOn(const testing::ScreenShape& shape, float dpi, const char* scene) {
        engine_.reset();
        GlavniMeni::bSplash = RoomSelect::bSplash = false;
        BtnClick::bEnabled.reset();
        open(Native::record, {shape.width, shape.height, dpi});
        engine_->startScene(game::prepareFirstScene(*engine_, {scene, std::nullopt}));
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
        }
}

TEST_F(PanelLayout, TheRoomSelectionsPanelsKeepTheirButtonsOnTheScreenAndClearOfTheBanner) {
    for (const auto& shape : testing::kScreenShapes)
        for (const float dpi : testing::kDensities) {
            SCOPED_TRACE(std::string(shape.name) + " at " + std::to_string(static_cast<int>(dpi)) + " dpi");
            startOn(shape, dpi, "room_select");
            frames(2);
            check("");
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
