/*
 * Checks point and circle queries against box and circle colliders, and the world bounds of boxes
 * and pictures. The tests place objects in the fixture's world, then ask physics2d for the front
 * hit or the list of hits, or ask a collider directly for its bounds. Hits are compared by address
 * with the collider that was placed, so an equal collider on another object would not pass.
 * Position in z decides which hit is in front, while x and y decide what is hit.
 */
#include "platform/scene/physics2d.hpp"

#include "platform/engine_fixture.hpp"
#include "platform/images/sprite.hpp"
#include "platform/scene/collider.hpp"
#include "platform/scene/sprite_renderer.hpp"

namespace platform {
namespace {

class PhysicsTest : public testing::EngineFixture {
protected:
    // size is the full width and height, centred on the position: {4, 4} at the origin reaches
    // from -2 to 2. The result is a reference to the collider itself, so a test can still change
    // its offset or enabled flag.
    BoxCollider2D& box(const char* name, Vec3 pos, Vec2 size, int layer = 0) {
        GameObject& o = world().createObject(name);
        o.localPosition = pos;
        o.setLayer(layer);
        auto& c = o.addComponent<BoxCollider2D>();
        c.size = size;
        return c;
    }
};

// The lowest z is nearest. The expected box is created second of three, so neither the first nor
// the last one made would pass by chance.
TEST_F(PhysicsTest, PointQueryPicksTheColliderNearestTheViewer) {
    box("far", {0, 0, 5}, {4, 4});
    auto& nearest = box("near", {0, 0, -5}, {4, 4});
    box("middle", {0, 0, 0}, {4, 4});
    EXPECT_EQ(physics2d::overlapPoint(world(), {1, 1}), &nearest);
    EXPECT_EQ(physics2d::overlapPointAll(world(), {1, 1}).size(), 3u);
    EXPECT_EQ(physics2d::overlapPoint(world(), {3, 0}), nullptr);
}

TEST_F(PhysicsTest, LayerMasksAndInactiveObjectsFilterHits) {
    auto& item = box("item", {0, 0, -1}, {2, 2}, 8);
    auto& background = box("background", {0, 0, 1}, {2, 2}, 9);
    // The item lies in front, so this hit shows that the mask drops colliders before the nearest
    // is chosen.
    EXPECT_EQ(physics2d::overlapPoint(world(), {0, 0}, physics2d::layerBit(9)), &background);
    EXPECT_EQ(physics2d::overlapPoint(world(), {0, 0}, physics2d::layerBit(8) | physics2d::layerBit(9)), &item);
    EXPECT_EQ(physics2d::overlapPoint(world(), {0, 0}, physics2d::layerBit(12)), nullptr);
    item.gameObject().setActive(false);
    EXPECT_EQ(physics2d::overlapPoint(world(), {0, 0}), &background);
    background.enabled = false;
    EXPECT_EQ(physics2d::overlapPoint(world(), {0, 0}), nullptr);
}

TEST_F(PhysicsTest, BoundsThatOnlyTouchOverlap) {
    auto& a = box("a", {0, 0, 0}, {2, 2});
    auto& b = box("b", {2, 0, 0}, {2, 2});    // shares the edge x = 1
    auto& c = box("c", {1, 1, 0}, {0, 0});    // a point on a's corner
    auto& d = box("d", {2.01f, 0, 0}, {2, 2});  // a hair apart
    EXPECT_TRUE(a.bounds().intersects(b.bounds()));
    EXPECT_TRUE(a.bounds().intersects(c.bounds()));
    EXPECT_FALSE(a.bounds().intersects(d.bounds()));
    EXPECT_TRUE(a.overlapsPoint({1, 1}));
}

TEST_F(PhysicsTest, BoundsFollowObjectScaleAndOffset) {
    auto& b = box("scaled", {1, 1, 0}, {1, 2});
    b.offset = {1, 0};
    // The offset scales too: the centre is 1 + 1 * 2 = 3 and the half width 1 * 2 / 2 = 1, giving
    // x from 2 to 4.
    b.gameObject().localScale = {2, 0.5f, 1};
    const Bounds2D bounds = b.bounds();
    EXPECT_FLOAT_EQ(bounds.min.x, 2);
    EXPECT_FLOAT_EQ(bounds.max.x, 4);
    EXPECT_FLOAT_EQ(bounds.min.y, 0.5f);
    EXPECT_FLOAT_EQ(bounds.max.y, 1.5f);
}

// A placed item faces the other way by a negative x scale: its collider and its picture mirror together
// about the object's position, whatever their offset or pivot.
TEST_F(PhysicsTest, NegativeXScaleMirrorsCollidersAndPicturesAboutThePosition) {
    auto& b = box("item", {1, 1, 0}, {1, 2});
    b.offset = {0.5f, 0.25f};
    auto image = std::make_shared<Image>(100, 100, PixelFormat::RGBA32);
    auto& picture = b.gameObject().addComponent<SpriteRenderer>();
    picture.sprite = Sprite::fromImage("pic", image, {0, 0, 100, 100}, {0.25f, 0.5f});
    const Rect drawn = picture.worldBounds();
    b.gameObject().localScale = {-1, 1, 1};
    const Bounds2D bounds = b.bounds();
    // The centre is 1 - 0.5 = 0.5 and the width stays 1, so min must still be below max under a
    // negative scale.
    EXPECT_FLOAT_EQ(bounds.min.x, 0);
    EXPECT_FLOAT_EQ(bounds.max.x, 1);
    EXPECT_FLOAT_EQ(bounds.min.y, 0.25f);
    EXPECT_FLOAT_EQ(bounds.max.y, 2.25f);
    const Rect mirrored = picture.worldBounds();
    EXPECT_FLOAT_EQ(drawn.x, 0.75f);
    // Mirroring about x = 1 turns x into 2 - x, so the old right edge, 1.75, becomes the new left
    // edge, 0.25.
    EXPECT_FLOAT_EQ(mirrored.x, 2 - (drawn.x + drawn.w));
    EXPECT_FLOAT_EQ(mirrored.w, drawn.w);
    EXPECT_FLOAT_EQ(mirrored.y, drawn.y);
}

TEST_F(PhysicsTest, CircleQueries) {
    GameObject& o = world().createObject("zone");
    o.localPosition = {0, 0, -2};
    auto& circle = o.addComponent<CircleCollider2D>();
    circle.radius = 1;
    auto& wall = box("wall", {5, 0, 0}, {2, 2});
    // 0.7² + 0.7² = 0.98 lies within the radius of 1; 0.8² + 0.8² = 1.28 does not.
    EXPECT_EQ(physics2d::overlapPoint(world(), {0.7f, 0.7f}), &circle);
    EXPECT_EQ(physics2d::overlapPoint(world(), {0.8f, 0.8f}), nullptr) << "outside the circle, inside its bounds";
    EXPECT_EQ(physics2d::overlapCircle(world(), {2, 0}, 1), &circle) << "circles that touch overlap";
    EXPECT_EQ(physics2d::overlapCircle(world(), {3.5f, 0}, 0.5f), &wall);
    // This circle spans x from 0 to 4, so it overlaps the zone and just touches the wall's left
    // edge at 4.
    EXPECT_EQ(physics2d::overlapCircleAll(world(), {2, 0}, 2).size(), 2u);
}

}  // namespace
}  // namespace platform
