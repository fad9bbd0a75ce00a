/*
 * Drives the room's menu through its buttons and calls, and checks what follows: the strip of item
 * buttons, the items made from it, the alert, the paging arrows, the back key and saving on pause.
 * btnGroupSelected fills the strip under scrollContent, and a click on a strip button, found by
 * its catalogue key, makes an item in Furniture. Each fixture test begins with a fresh scene, so a
 * changed item limit or sprite list is gone in the next. Scrolling and scene changes need frames
 * before they can be checked; several other results are read straight after the call.
 */
#include "room/interfejs.hpp"

#include <gtest/gtest.h>

#include <filesystem>

#include "igra_fixture.hpp"
#include "platform/os/log.hpp"
#include "platform/scene/camera.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/image_widget.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/scroll_view.hpp"
#include "platform/ui/widget_group.hpp"
#include "rewards/daily_rewards.hpp"
#include "room/furniture.hpp"
#include "services/run_state.hpp"

namespace room {
namespace {

using platform::GameObject;
using platform::ui::Button;
using InterfejsTest = testing::IgraFixture;

TEST_F(InterfejsTest, GroupShowsItsItemsInCatalogueOrderWithTheirPictures) {
    EXPECT_EQ(world().find("MeniGrupe")->getComponent<platform::ui::WidgetGroup>()->alpha, 1);
    button("btnGroup3").click();
    frames(1);
    ASSERT_EQ(strip().size(), 30u);
    EXPECT_EQ(strip().front(), "M03_01");
    // The strip counts from 0 and the keys from 01, so index 16 holds M03_17.
    EXPECT_EQ(strip()[16], "M03_17");
    EXPECT_EQ(strip().back(), "M03_30");
    const auto* picture = world().find("M03_07")->getComponent<platform::ui::ImageWidget>();
    EXPECT_EQ(picture->sprite->path(), "MenuItems/ikone/btnM03_07");
    EXPECT_EQ(picture->color, platform::Color::white());
    EXPECT_EQ(ui().SelectedMenu, 3);
    EXPECT_EQ(ui().scrollContentSize, 30 * 160);
    EXPECT_EQ(world().find("MeniItemi")->getComponent<platform::ui::WidgetGroup>()->alpha, 1);
    EXPECT_EQ(world().find("MeniGrupe")->getComponent<platform::ui::WidgetGroup>()->alpha, 0);
    EXPECT_FALSE(world().find("MeniGrupe")->getComponent<platform::ui::WidgetGroup>()->interactable);

    button("btnGroups").click();
    EXPECT_TRUE(strip().empty());
    EXPECT_EQ(world().find("MeniGrupe")->getComponent<platform::ui::WidgetGroup>()->alpha, 1);
}

TEST_F(InterfejsTest, ButtonsAreReusedAndTheSpareOnesParked) {
    ui().btnGroupSelected("b3");
    ui().btnMainMenu();
    ui().btnGroupSelected("b6");
    EXPECT_EQ(strip(), (std::vector<std::string>{"M06_01", "M06_02", "M06_03", "M06_04", "M06_05"}));
    // Group 6 uses five of the thirty buttons made for group 3, so 25 wait here; going back to
    // group 3 takes them all out again.
    EXPECT_EQ(world().find("HiddenBtns")->children().size(), 25u);
    ui().btnMainMenu();
    ui().btnGroupSelected("b3");
    EXPECT_EQ(ui().itemButtons.size(), 30u);  // no new button
    EXPECT_EQ(strip().size(), 30u);
    EXPECT_TRUE(world().find("HiddenBtns")->children().empty());
    // A reused button keeps one click handler: the new item's.
    EXPECT_EQ(button("M03_01").clickHandlerCount(), 1u);
}

TEST_F(InterfejsTest, GroupButtonNamesThatAreNotNumbersOpenNothing) {
    for (const char* name : {"", "b", "bx", "b3x"}) {
        ui().btnGroupSelected(name);
        // SelectedMenu reads 3 although nothing is open, so it is the empty strip that proves b3x
        // did not open group 3. The number has to fill the whole rest of the name.
        EXPECT_EQ(ui().SelectedMenu, 3) << name;
        EXPECT_TRUE(strip().empty()) << name;
    }
    ui().btnGroupSelected("b9");  // a number, but no such group: an empty strip
    EXPECT_EQ(ui().SelectedMenu, 9);
    EXPECT_TRUE(strip().empty());
}

TEST_F(InterfejsTest, MissingPictureIsLoggedAndLeftOut) {
    std::erase_if(ui().ItemiSprites, [](const auto& s) { return s.name == "btnM03_07"; });
    ui().btnGroupSelected("b3");
    EXPECT_TRUE(platform::Log::contains("GRESKA: 7"));
    EXPECT_EQ(strip().size(), 29u);
    EXPECT_EQ(world().find("M03_07"), nullptr);
    // The items after the missing one close the gap: index 6, which would hold M03_07, holds
    // M03_08.
    EXPECT_EQ(strip()[6], "M03_08");
}

TEST_F(InterfejsTest, LockedDollsAreDimmedAndMakeNothing) {
    // ReturnDollImage runs after nagrada changes and before the group opens, so the strip is built
    // with the new value. With 3, dolls 04 to 06 are locked while 01 to 03 and 07 are not.
    services::RunState::nagrada = 3;
    catalogue::MenuItems::ReturnDollImage();
    ui().btnGroupSelected("b1");
    for (const std::string key : {"M01_01", "M01_02", "M01_03", "M01_04", "M01_05", "M01_06", "M01_07"}) {
        // The keys have the same length and zero-padded numbers, so comparing them as text follows
        // the doll numbers.
        const bool locked = key >= "M01_04" && key <= "M01_06";
        EXPECT_EQ(world().find(key)->getComponent<platform::ui::ImageWidget>()->color,
                  locked ? Interfejs::kLockedTint : platform::Color::white())
            << key;
    }
    button("M01_05").click();
    EXPECT_TRUE(furniture().furnitureList.empty());
    EXPECT_FALSE(ui().bAlert);
    button("M01_03").click();
    EXPECT_EQ(furniture().furnitureList.size(), 1u);
}

TEST_F(InterfejsTest, ItemAppearsUnderItsButtonAndTheFullRoomShowsTheAlert) {
    ui().btnGroupSelected("b3");
    frames(1);
    button("M03_02").click();
    ASSERT_EQ(furniture().furnitureList.size(), 1u);
    const auto& item = *furniture().furnitureList.front();
    auto* camera = platform::Camera::main(world());
    const platform::Vec2 at =
        world().find("M03_02")->getComponent<platform::ui::RectTransform>()->screenCenter();
    // Only x is taken from the button into the object's position; y starts at 0, and the button's
    // height shows up in LocationY instead.
    EXPECT_NEAR(item.Item->position().x, camera->screenToWorldPoint({at.x, at.y, 0}).x, 1e-4f);
    EXPECT_EQ(item.Item->position().y, 0);
    EXPECT_GT(item.LocationY, 2);  // the button's height: the menu is at the top of the screen

    // Lowering the limit to the one item already there makes the next click one too many. The
    // shown panel's place is read after a frame, while OK must have put it back at hidePos by the
    // time the click returns.
    furniture().maxElemNo = 1;
    button("M03_02").click();
    EXPECT_TRUE(ui().bAlert);
    frames(1);
    EXPECT_EQ(world().find("Alert")->getComponent<platform::ui::RectTransform>()->anchoredPosition,
              (platform::Vec2{0, 0}));
    button("btnAlertOK").click();
    EXPECT_FALSE(ui().bAlert);
    EXPECT_EQ(world().find("Alert")->getComponent<platform::ui::RectTransform>()->anchoredPosition,
              ui().hidePos);
}

// Both widths come to 160 units an item when the second argument is 80. For the page step, 1280
// less 3 x 100 leaves 980 visible, and the content can travel 3200 - 980 = 2220, so a page is 980
// / 2220, about 0.44 of the scroll range. The last argument sets the sign.
TEST(Interfejs, StripWidthAndPageStep) {
    EXPECT_FLOAT_EQ(Interfejs::stripWidth(20, 80), 3200);  // n / 3 counts in fractions
    EXPECT_FLOAT_EQ(Interfejs::stripWidth(5, 80), 800);
    EXPECT_FLOAT_EQ(Interfejs::pageStep(1280, 1, 3200, 100, true), 980.0f / 2220);
    EXPECT_FLOAT_EQ(Interfejs::pageStep(1280, 1, 3200, 100, false), -980.0f / 2220);
}

TEST_F(InterfejsTest, ArrowsScrollAPageInHalfASecondAndStayInRange) {
    // Matching the reference resolution to the 1280x720 window gives a scale of 1, so canvas units
    // and screen pixels agree in the numbers below.
    world().find("Canvas")->getComponent<platform::ui::Canvas>()->referenceResolution = {1280, 720};
    // 30 items: 4800 units; the strip between the arrows shows 1280 - 470 of them, so a page is 810 / 3990.
    ui().btnGroupSelected("b3");
    ASSERT_FLOAT_EQ(ui().scaleFactor, 1);
    const float page = 810.0f / 3990;
    ui().btnScrollRight();
    // 15 frames are 0.25 seconds, half of the movement, so half a page, about 0.10, is expected.
    // With the 20 frames that follow, 0.58 seconds have passed and the page is complete.
    frames(15);
    EXPECT_NEAR(world().find("ScrollMeni")->getComponent<platform::ui::RectTransform>()->screenRect().w, 810,
                0.5f)
        << "a page is what the strip shows";
    EXPECT_NEAR(scroll(), page / 2, 0.02f);
    frames(20);
    EXPECT_GE(scroll(), page);
    EXPECT_LE(scroll(), page * 1.04f);  // the last frame may go a little past the page
    // The second page is measured from where the first one really ended, so its overshoot does not
    // count against the next.
    const float first = scroll();
    ui().btnScrollRight();
    frames(40);
    EXPECT_NEAR(scroll(), first + page, page * 0.04f);
    // Two pages of about 0.203 are done and six more would reach 1.6, so the position has to stop
    // at exactly 1. Six pages back cover 1.2, enough to reach 0.
    for (int i = 0; i < 6; ++i) {
        ui().btnScrollRight();
        frames(40);
        EXPECT_LE(scroll(), 1);
    }
    EXPECT_EQ(scroll(), 1);
    for (int i = 0; i < 6; ++i) {
        ui().btnScrollLeft();
        frames(40);
        EXPECT_GE(scroll(), 0);
    }
    EXPECT_EQ(scroll(), 0);
}

TEST_F(InterfejsTest, BackKeyClosesTheFirstOpenPanelThenLeaves) {
    ui().bMenuShare = true;
    ui().bAlert = true;
    // The key is held for one frame and then released, so each call is a single press and closes a
    // single panel.
    auto back = [&] {
        engine_->input().keyDown(platform::KeyCode::Escape);
        frames(1);
        engine_->input().keyUp(platform::KeyCode::Escape);
    };
    back();
    EXPECT_FALSE(ui().bMenuShare);
    EXPECT_TRUE(ui().bAlert);
    back();
    EXPECT_FALSE(ui().bAlert);
    // An open item strip does not count as a panel: the next press leaves the room even though
    // group 3 is showing.
    ui().btnGroupSelected("b3");
    button("M03_01").click();
    back();  // nothing open: leave the room, saving it on the way
    frames(5, 0.02f);
    EXPECT_TRUE(std::filesystem::exists(data_ / "rd1.dat"));
    frames(10, 0.02f);
    EXPECT_EQ(world().sceneName(), "loading");
}

TEST_F(InterfejsTest, PausingSavesTheRoomResumingDoesNothing) {
    ui().btnGroupSelected("b3");
    button("M03_01").click();
    // The argument false means resuming, which must not write the file.
    engine_->applicationPause(false);
    EXPECT_FALSE(std::filesystem::exists(data_ / "rd1.dat"));
    engine_->applicationPause(true);
    // No frame runs between the pause and this check, so the save has to be finished when
    // applicationPause returns.
    ASSERT_TRUE(std::filesystem::exists(data_ / "rd1.dat"));
    // The new engine starts on the same data folder, so the item found below can only come from
    // the saved room.
    open(1280, 720);
    EXPECT_EQ(furniture().furnitureList.size(), 1u);
    EXPECT_EQ(furniture().furnitureList.front()->Key, "M03_01");
}

}  // namespace
}  // namespace room
