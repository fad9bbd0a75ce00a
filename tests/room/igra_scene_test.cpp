/*
 * Checks the room scene as a whole: where items come to rest, how they mirror, whether the art
 * fills the view and whether the alert's text fits its panel. The tests put items or panels in
 * place, step frames until movement is over and then compare world or screen bounds. Items are
 * made through Furniture and read back from its furnitureList, while taps go in as screen points
 * through the engine's input. Two tests reopen the scene for 4:3, 16:9 and 20:9 screens and look
 * objects up again after each open.
 */
#include <gtest/gtest.h>

#include "catalogue/menu_items.hpp"
#include "igra_fixture.hpp"
#include "platform/scene/camera.hpp"
#include "platform/scene/collider.hpp"
#include "platform/scene/sprite_renderer.hpp"
#include "platform/ui/rect_transform.hpp"
#include "room/drag_handler.hpp"
#include "room/undo_redo.hpp"

namespace room {
namespace {

using catalogue::RoomPosition;

class IgraSceneTest : public testing::IgraFixture {
  protected:
    /// Makes every room item of the catalogue, a dozen at a time across the room, lets them settle and
    /// checks that each rests where its kind belongs, inside what the screen shows.
    void furnishEverything() {
        const platform::Camera& camera = *platform::Camera::main(world());
        const float top = camera.orthographicSize, bottom = -camera.orthographicSize;
        std::vector<std::string> keys;
        for (const auto& [key, entry] : catalogue::MenuItems::mitd())
            if (entry->RoomPos != RoomPosition::WallTile && entry->RoomPos != RoomPosition::FloorCarpet)
                keys.push_back(key);
        // Pins the number of keys, so a new catalogue item of a kind checked here needs a new
        // count. A failed ASSERT leaves only this helper; the calling test goes on with the next
        // screen shape.
        ASSERT_EQ(keys.size(), 78u);
        // The 78 keys make six batches of twelve and a last one of six. A full batch stands one
        // unit apart, from x -5.5 to 5.5.
        for (std::size_t first = 0; first < keys.size(); first += 12) {
            for (std::size_t i = first; i < std::min(first + 12, keys.size()); ++i) {
                const float x = -5.5f + static_cast<float>(i - first);
                // The two digits after the M give the group: M03_01 yields 03, which stoi reads as
                // 3. Items of every kind start at height 3 and find their place from there.
                ASSERT_TRUE(furniture().CreateItem(keys[i], std::stoi(keys[i].substr(1, 2)), {x, 3, 0}))
                    << keys[i];
            }
            // 120 steps of 0.02 seconds give the batch 2.4 seconds to settle; an item still moving
            // after that fails on bMove.
            frames(120, 0.02f);
            for (const auto& item : furniture().furnitureList) {
                const auto& c = item->collBG;
                EXPECT_FALSE(item->bMove) << item->Key << " still settles";
                switch (item->roomPosition) {
                    case RoomPosition::Floor:
                        EXPECT_TRUE(c.floor) << item->Key;
                        break;
                    case RoomPosition::Ceiling:
                        EXPECT_TRUE(c.ceiling) << item->Key;
                        break;
                    case RoomPosition::Wall:
                        EXPECT_TRUE(c.wall) << item->Key;
                        break;
                    case RoomPosition::WallNoMid:
                        EXPECT_TRUE(c.wall && !c.mid) << item->Key;
                        break;
                    default:
                        EXPECT_TRUE(c.wall || c.floor) << item->Key;
                }
                const auto box = item->Item->getComponent<platform::Collider2D>()->bounds();
                EXPECT_LE(box.max.y, top) << item->Key << " rests above the screen";
                EXPECT_GE(box.min.y, bottom - 0.05f) << item->Key << " rests below the screen";
            }
            // The objects are reached through the list entries, so they are destroyed before the
            // list is cleared. Otherwise the next batch would share the room with this one.
            for (const auto& item : furniture().furnitureList) world().destroy(*item->Item.get());
            furniture().furnitureList.clear();
            frames(1);
        }
    }
};

TEST_F(IgraSceneTest, EveryItemRestsWhereItsKindBelongsOnEveryScreenShape) {
    for (const auto& [w, h] : {std::pair{1440, 1080}, std::pair{1920, 1080}, std::pair{2400, 1080}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        open(w, h);
        furnishEverything();
    }
}

// Every kind of item (a doll, floor, wall and ceiling items) faces the other way after a double tap, in
// its place, and undo and redo take the turn back and do it again.
TEST_F(IgraSceneTest, DoubleTapMirrorsEveryKindOfItemAndUndoTakesItBack) {
    const platform::Camera& camera = *platform::Camera::main(world());
    const char* keys[] = {"M01_01", "M03_01", "M04_08", "M03_11"};
    // The items start at x -3, -1, 1 and 3. Their order matters, because the loop below pairs
    // keys[i] with furnitureList[i].
    for (std::size_t i = 0; i < std::size(keys); ++i)
        ASSERT_TRUE(furniture().CreateItem(keys[i], std::stoi(std::string(keys[i]).substr(1, 2)),
                                           {-3 + 2.0f * static_cast<float>(i), 3, 0}));
    frames(120, 0.02f);
    UndoRedo& undo = *world().find("Main Camera")->getComponent<UndoRedo>();
    for (std::size_t i = 0; i < std::size(keys); ++i) {
        SCOPED_TRACE(keys[i]);
        RoomItem& item = *furniture().furnitureList[i];
        const auto* collider = item.Item->getComponent<platform::Collider2D>();
        // The tap is aimed at the collider's centre, not at the object's position. Pointer input
        // takes screen points, hence the conversion.
        const platform::Vec2 centre = collider->worldCenter();
        const platform::Vec3 p = camera.worldToScreenPoint({centre.x, centre.y, 0});
        const platform::Vec3 at = item.Item->position();
        const auto box = collider->bounds();  // the item colliders are centred on the x axis
        // Each tap is a press, a frame, a release and a frame, so the game gets to see both
        // states. The two taps together take 0.08 seconds.
        for (int tap = 0; tap < 2; ++tap) {
            engine_->input().pointerDown({p.x, p.y});
            frames(1, 0.02f);
            engine_->input().pointerUp({p.x, p.y});
            frames(1, 0.02f);
        }
        frames(10, 0.02f);
        ASSERT_TRUE(item.Mirrored);
        EXPECT_LT(item.Item->localScale.x, 0);
        EXPECT_FALSE(item.bMove);
        undo.btnUndoClick();
        frames(1, 0.02f);
        EXPECT_FALSE(item.Mirrored);
        EXPECT_GT(item.Item->localScale.x, 0);
        undo.btnRedoClick();
        frames(1, 0.02f);
        EXPECT_TRUE(item.Mirrored);
        // The position must be exactly what it was before the taps, while the bounds, computed
        // under a flipped scale, are allowed 1e-5 for rounding.
        EXPECT_EQ(item.Item->position().xy(), at.xy());
        EXPECT_NEAR(collider->bounds().min.x, box.min.x, 1e-5f);
        EXPECT_NEAR(collider->bounds().max.x, box.max.x, 1e-5f);
    }
}

TEST_F(IgraSceneTest, TheRoomsArtCoversEverythingTheViewCanShow) {
    for (const auto& [w, h] : {std::pair{1440, 1080}, std::pair{1920, 1080}, std::pair{2400, 1080}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        open(w, h);
        const platform::Camera& camera = *platform::Camera::main(world());
        const MoveLimit limit = world().find("Main Camera")->getComponent<DragHandler>()->roomMinMaxMove[0];
        // orthographicSize is half the view's height, so the aspect ratio turns it into half the
        // width: at 2400x1080, about 2.22 times the size. If the limits cross, say minX 1 and maxX
        // -1, left is -1 - halfWidth and right is -1 + halfWidth.
        const float halfWidth = camera.orthographicSize * static_cast<float>(w) / static_cast<float>(h);
        // The view's centre goes from minX to maxX, or stays at maxX when the limits cross.
        const float left = std::min(limit.minX, limit.maxX) - halfWidth, right = limit.maxX + halfWidth;
        std::vector<platform::Rect> art;
        for (const char* name : {"wallEdit", "floorEdit", "ceiling", "sideWallLeft", "sideWallRight"})
            art.push_back(world().find(name)->getComponent<platform::SpriteRenderer>()->worldBounds());
        // The area is sampled every 0.25 units. A point on a picture's edge counts as covered, so
        // pictures that share an edge leave no gap.
        for (float x = left; x <= right; x += 0.25f) {
            for (float y = -camera.orthographicSize; y <= camera.orthographicSize; y += 0.25f) {
                bool covered = false;
                for (const auto& r : art) covered |= x >= r.x && x <= r.x + r.w && y >= r.y && y <= r.y + r.h;
                EXPECT_TRUE(covered) << "bare at (" << x << ", " << y << ")";
                // The first bare point ends the whole test, the remaining shapes included, instead
                // of reporting each of its neighbours too.
                if (!covered)
                    return;
            }
        }
    }
}

// The alert's text sits in the panel's body, clear of the header band above and of its OK below. The
// body is the panel picture's inner card: x 28..864, y 212..536 of 900 x 580, from the top.
TEST_F(IgraSceneTest, TheAlertTextLiesInsideThePanelsBody) {
    auto rect = [&](const char* name) {
        return world().find(name)->getComponent<platform::ui::RectTransform>()->screenRect();
    };
    world().find("Alert")->getComponent<platform::ui::RectTransform>()->anchoredPosition = {0, 0};
    frames(1);
    const platform::Rect panel = rect("Alert"), text = rect("txtAlert"), ok = rect("btnAlertOK");
    // The card's limits are in picture pixels and are scaled to the panel's size on screen. A
    // panel of 450 x 290 gives 0.5 for both factors, so the text must lie between 14 and 432 from
    // the left edge and start at least 106 below the top.
    const float sx = panel.w / 900, sy = panel.h / 580;
    const float panelTop = panel.y + panel.h;  // screen y grows upwards
    EXPECT_GE(text.x, panel.x + 28 * sx);
    EXPECT_LE(text.x + text.w, panel.x + 864 * sx);
    EXPECT_LE(text.y + text.h, panelTop - 212 * sy) << "the text runs into the header band";
    EXPECT_GE(text.y, ok.y + ok.h) << "the text runs into the OK button";
}

}  // namespace
}  // namespace room
