#include "room/drag_handler.hpp"

#include <gtest/gtest.h>

#include "room_fixture.hpp"

namespace room {
namespace {

using platform::Vec2;
using platform::Vec3;

class DragHandlerTest : public testing::RoomFixture {
  protected:
    DragHandler& drag() { return *world().find("Main Camera")->getComponent<DragHandler>(); }
    Vec3 view() { return world().find("Main Camera")->position(); }
    /// Opens the room on `screen` with the camera showing `size` world units above and below its centre.
    void openOn(platform::Screen screen, float size) {
        restart(screen);
        engine().startScene("room");
        camera().orthographicSize = size;
        frames(1, 0.02f);
    }
    RoomItem& settled(const std::string& key, float x) {
        EXPECT_TRUE(furniture().CreateItem(key, std::stoi(key.substr(1, 2)), {x, 3, 0}));
        RoomItem& item = *furniture().furnitureList.back();
        frames(60, 0.02f);
        return item;
    }
};

TEST_F(DragHandlerTest, PanLimitsFollowTheScreenShape) {
    struct Case {
        platform::Screen screen;
        float size;
        float minX, maxX;
    };
    const Case cases[] = {
        {{1440, 1080, 320}, 5, -1.78f, 1.78f},  // 4:3: the whole margin, whatever the size
        {{2048, 1536, 320}, 3, -1.78f, 1.78f},
        {{1920, 1080, 320}, 3.718f, -0.1275f, 0.1275f},  // 16:9 as the screen fit sizes it
        {{2400, 1080, 320}, 2.975f, 0.8644f, -0.8644f},  // 20:9: the limits cross
    };
    for (const Case& c : cases) {
        openOn(c.screen, c.size);
        EXPECT_NEAR(drag().roomMinMaxMove[0].minX, c.minX, 1e-3f) << c.screen.width << "x" << c.screen.height;
        EXPECT_NEAR(drag().roomMinMaxMove[0].maxX, c.maxX, 1e-3f) << c.screen.width << "x" << c.screen.height;
        for (std::size_t i = 1; i < 4; ++i) EXPECT_EQ(drag().roomMinMaxMove[i].minX, 0);
    }
}

TEST_F(DragHandlerTest, BackgroundPansWithinTheLimits) {
    openOn({1440, 1080, 320}, 5);
    const Vec2 start = screenOf({2, 1.5f, 0});  // bare wall
    press(start);
    EXPECT_TRUE(drag().bCameraMove);
    moveTo({start.x - 50, start.y});  // the room follows the finger
    EXPECT_NEAR(view().x, 50 / camera().pixelsPerUnit(), 1e-4f);
    EXPECT_EQ(view().z, -10);
    moveTo({start.x - 2000, start.y});  // far beyond the right end
    EXPECT_FLOAT_EQ(view().x, 1.78f);
    moveTo({start.x + 2000, start.y});
    EXPECT_FLOAT_EQ(view().x, -1.78f);
    release({start.x + 2000, start.y});
    EXPECT_FALSE(drag().bCameraMove);
    moveTo(start);
    EXPECT_FLOAT_EQ(view().x, -1.78f);
}

TEST_F(DragHandlerTest, CrossedLimitsHoldTheViewSlightlyLeftOfCentre) {
    openOn({2400, 1080, 320}, 2.975f);
    EXPECT_NEAR(view().x, -0.8644f, 1e-3f);
    const Vec2 start = screenOf({2, 1.5f, 0});
    press(start);
    moveTo({start.x - 300, start.y});
    EXPECT_NEAR(view().x, -0.8644f, 1e-3f);
    moveTo({start.x + 300, start.y});
    release({start.x + 300, start.y});
    EXPECT_NEAR(view().x, -0.8644f, 1e-3f);
}

TEST_F(DragHandlerTest, DraggedItemFollowsAtItsGrabOffsetAndSettlesWhereLetGo) {
    openOn({1920, 1080, 320}, 5);
    RoomItem& chair = settled("M03_01", 0);  // rests on the floor, centre about (0, -1.5)
    const Vec3 rest = object(chair).position();
    const Vec2 grab = screenOf({rest.x + 0.25f, rest.y + 0.25f, 0});
    press(grab);
    EXPECT_TRUE(drag().bDrag);
    const float ppu = camera().pixelsPerUnit();
    moveTo({grab.x + 2 * ppu, grab.y + 3 * ppu});
    EXPECT_NEAR(object(chair).position().x, rest.x + 2, 1e-3f);
    EXPECT_NEAR(object(chair).position().y, rest.y + 3, 1e-3f);
    EXPECT_EQ(object(chair).position().z, -5);
    release({grab.x + 2 * ppu, grab.y + 3 * ppu});
    EXPECT_EQ(object(chair).layer(), Furniture::kItemLayer);
    EXPECT_TRUE(chair.bMove);
    frames(60, 0.02f);
    EXPECT_FALSE(chair.bMove);
    EXPECT_NEAR(object(chair).position().x, rest.x + 2,
                1e-3f);  // fell straight down from where it was let go
    EXPECT_NEAR(object(chair).position().y, rest.y, 0.17f);
}

TEST_F(DragHandlerTest, ThePressPicksTheItemDrawnInFront) {
    openOn({1920, 1080, 320}, 5);
    RoomItem& back = settled("M03_01", 0);
    RoomItem& front = settled("M03_02", 0.4f);  // rests later: drawn in front
    press(screenOf({0.2f, object(back).position().y, 0}));
    EXPECT_EQ(drag().draggedItem, front.Item);
    release(screenOf({0.2f, 0, 0}));

    // Two items settling together, the first made resting first, share a rank and a depth; the later one
    // is drawn in front and picked.
    frames(60, 0.02f);
    ASSERT_TRUE(furniture().CreateItem("M03_03", 3, {3, 3, 0}));
    ASSERT_TRUE(furniture().CreateItem("M03_01", 3, {3.3f, 3, 0}));
    object(*furniture().furnitureList.back()).setPosition({3.3f, 1, -5});
    frames(60, 0.02f);
    auto& first = *furniture().furnitureList[2];
    auto& second = *furniture().furnitureList[3];
    ASSERT_EQ(object(first).position().z, object(second).position().z);
    press(screenOf({3.15f, object(first).position().y, 0}));
    EXPECT_EQ(drag().draggedItem, second.Item);
}

TEST_F(DragHandlerTest, PressOnTheItemMenuAreaNeitherDragsNorPans) {
    openOn({1440, 1080, 320}, 5);
    const Vec2 menu = screenOf({0, 4, 0});
    press(menu);
    EXPECT_FALSE(drag().bDrag);
    EXPECT_FALSE(drag().bCameraMove);
    moveTo({menu.x - 100, menu.y});
    EXPECT_EQ(view().x, 0);
    release({menu.x - 100, menu.y});
}

TEST_F(DragHandlerTest, ItemLetGoOnTheDeleteZoneIsDeleted) {
    openOn({1920, 1080, 320}, 5);
    RoomItem& chair = settled("M03_01", 0);
    const std::string name = chair.ID;
    press(screenOf(object(chair).position()));
    moveTo(screenOf(world().find("collDELETE")->position()));
    release(screenOf(world().find("collDELETE")->position()));
    EXPECT_TRUE(furniture().furnitureList.empty());
    EXPECT_EQ(world().find(name), nullptr);
    EXPECT_FALSE(drag().draggedItem);
}

// A new item appears over the delete zone: a tap on it keeps it, as does a press and release in one
// frame; carried off and back onto the zone, it is deleted.
TEST_F(DragHandlerTest, OnlyAnItemCarriedOntoTheDeleteZoneIsDeleted) {
    openOn({1920, 1080, 320}, 5);
    const Vec3 zone = world().find("collDELETE")->position();
    ASSERT_TRUE(furniture().CreateItem("M01_01", 1, {zone.x, zone.y, 0}));
    const std::string name = furniture().furnitureList.back()->ID;
    // The finger stays where it went down, while the item may settle under it.
    const Vec2 on = screenOf(world().find(name)->position());
    press(on);
    ASSERT_TRUE(drag().bDrag);
    release(on);
    ASSERT_NE(world().find(name), nullptr) << "a tap";
    const Vec2 again = screenOf(world().find(name)->position());
    engine().input().pointerDown(again);
    engine().input().pointerUp(again);
    frames(1);
    ASSERT_NE(world().find(name), nullptr) << "a press and release in one frame";
    const Vec2 grab = screenOf(world().find(name)->position());
    press(grab);
    moveTo(grab + Vec2{300, 0});
    moveTo(screenOf(zone));
    release(screenOf(zone));
    EXPECT_EQ(world().find(name), nullptr) << "carried off and back";
    EXPECT_TRUE(furniture().furnitureList.empty());
}

TEST_F(DragHandlerTest, PressAndReleaseInOneFrameDropsTheItemWhereItLies) {
    openOn({1920, 1080, 320}, 5);
    RoomItem& a = settled("M03_01", -2);
    RoomItem& b = settled("M03_02", 2);
    const Vec3 before = object(a).position();
    engine().input().pointerDown(screenOf(before));
    engine().input().pointerUp(screenOf(before));
    frames(1);
    EXPECT_FALSE(drag().bDrag);
    frames(5);
    EXPECT_EQ(a.RBZ, 2);  // dropped again where it lay: it rests at once and comes to the front
    EXPECT_EQ(b.RBZ, 1);
    EXPECT_EQ(object(a).position().x, before.x);
}

class DoubleTapTest : public DragHandlerTest {
  protected:
    void tap(Vec2 at) {
        press(at);
        release(at);
    }
    // Frames run at 1/60 s: a press and a release take two.
    void doubleTap(Vec2 at) {
        tap(at);
        tap(at);
    }
};

TEST_F(DoubleTapTest, MirrorsTheItemInPlaceAndASecondOneTurnsItBack) {
    // A collider off the picture's centre shows the collider mirroring with the picture.
    writeAsset("resources/prefabs/10_0.json", R"({"tag": "item", "layer": 8, "components": [
        {"type": "SpriteRenderer", "sprite": "plain"}, {"type": "BoxCollider2D", "size": [1, 1], "offset": [0.25, 0]}]})");
    openOn({1920, 1080, 320}, 5);
    RoomItem& chair = settled("M03_01", 0);
    RoomItem& other = settled("M03_02", 3);
    // A tap brings an item to the front, as it always has; so does the first tap of a double tap.
    const Vec2 at = screenOf(object(chair).position());
    tap(at);
    frames(30);
    const Vec3 rest = object(chair).position();
    const std::int32_t rank = chair.RBZ;
    const float colliderX = object(chair).getComponent<platform::Collider2D>()->worldCenter().x;
    doubleTap(at);
    frames(30);
    EXPECT_TRUE(chair.Mirrored);
    EXPECT_FALSE(other.Mirrored);
    EXPECT_EQ(object(chair).localScale.x, -1);
    EXPECT_EQ(object(chair).position(), rest);
    EXPECT_EQ(chair.RBZ, rank);
    EXPECT_FLOAT_EQ(object(chair).getComponent<platform::Collider2D>()->worldCenter().x,
                    2 * rest.x - colliderX);
    doubleTap(at);
    frames(30);
    EXPECT_FALSE(chair.Mirrored);
    EXPECT_EQ(object(chair).localScale.x, 1);
    EXPECT_FLOAT_EQ(object(chair).getComponent<platform::Collider2D>()->worldCenter().x, colliderX);
}

TEST_F(DoubleTapTest, TwoPressesThatAreNotTwoQuickTapsDoNotMirror) {
    openOn({1920, 1080, 320}, 5);
    RoomItem& chair = settled("M03_01", 0);
    RoomItem& stool = settled("M03_02", 3);
    const float ppu = camera().pixelsPerUnit();
    const auto at = [&](RoomItem& item) { return screenOf(object(item).position()); };

    // A drag that starts with two quick presses is a drag: the item goes where it is let go.
    const Vec2 start = at(chair);
    tap(start);
    press(start);
    moveTo({start.x + 2 * ppu, start.y});
    release({start.x + 2 * ppu, start.y});
    frames(60);
    EXPECT_FALSE(chair.Mirrored);
    EXPECT_NEAR(object(chair).position().x, 2, 1e-3f);

    // Too slow: more than 0.3 s from the first release to the second press.
    tap(at(chair));
    frames(19);
    tap(at(chair));
    frames(30);
    EXPECT_FALSE(chair.Mirrored);

    // A press that travels the drag threshold and comes back is a drag too.
    const Vec2 there = at(chair);
    tap(there);
    press(there);
    moveTo({there.x + 30, there.y});
    release(there);
    frames(30);
    EXPECT_FALSE(chair.Mirrored);

    // One tap on each of two items; a pan between two taps.
    tap(at(chair));
    tap(at(stool));
    const Vec2 wall = screenOf({-4, 1.5f, 0});
    press(wall);
    release(wall);
    tap(at(stool));
    frames(30);
    EXPECT_FALSE(chair.Mirrored);
    EXPECT_FALSE(stool.Mirrored);

    // An item that still settles is not resting: two taps on it while it falls leave it as it is.
    ASSERT_TRUE(furniture().CreateItem("M03_03", 3, {-3, 3, 0}));
    RoomItem& falling = *furniture().furnitureList.back();
    frames(2);
    ASSERT_TRUE(falling.bMove);
    doubleTap(screenOf(object(falling).position()));
    EXPECT_FALSE(falling.Mirrored);
}

TEST_F(DragHandlerTest, PressesOnWidgetsStayWithTheInterface) {
    writeAsset("scenes/room_ui.json", R"({"objects": [
        {"name": "EventSystem", "components": [{"type": "EventDispatcher"}]},
        {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
            {"name": "panel", "components": [{"type": "RectTransform", "sizeDelta": [400, 400]}, {"type": "Image"}]}]}]})");
    openOn({1920, 1080, 320}, 5);
    RoomItem& chair = settled("M03_01", 0);
    engine().scenes().instantiate("room_ui", world());
    frames(2);
    press(screenOf(object(chair).position()));  // the panel in the screen's middle covers the chair
    EXPECT_FALSE(drag().bDrag);
    EXPECT_FALSE(drag().bCameraMove);
}

}  // namespace
}  // namespace room
