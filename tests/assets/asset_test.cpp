// Every asset the catalogue and the scenes name exists, loads and fits: a misnamed or missing file is
// caught here, not by a child pressing a button.
#include <gtest/gtest.h>

#include <filesystem>

#include "catalogue/menu_items.hpp"
#include "game.hpp"
#include "platform/images/sprite.hpp"
#include "platform/os/log.hpp"
#include "platform/render/renderer.hpp"
#include "platform/scene/collider.hpp"
#include "platform/scene/engine.hpp"
#include "platform/scene/object_template.hpp"
#include "platform/scene/sprite_renderer.hpp"
#include "platform/temp_dir_fixture.hpp"

namespace {

using namespace platform;

class AssetTest : public platform::testing::TempDirTest {
protected:
    void SetUp() override {
        // The base comes first, since dir_ is used for the engine's data folder below.
        TempDirTest::SetUp();
        Log::setEcho(false);
        EngineOptions o;
        o.assets = DH_SOURCE_ASSETS;
        o.dataDir = dir_ / "data";
        o.renderEveryFrame = false;
        engine_ = std::make_unique<Engine>(o, renderer_);
        game::registerGame(*engine_);
    }
    ResourceCache& resources() { return engine_->resources(); }

    // Declared before engine_, so it is destroyed after the engine that was given a reference to
    // it.
    NullRenderer renderer_;
    std::unique_ptr<Engine> engine_;
};

TEST_F(AssetTest, EveryRoomItemTemplateLoadsWithItsColliderInsideItsPicture) {
    catalogue::MenuItems items;
    int checked = 0;
    for (const auto& [key, item] : catalogue::MenuItems::mitd()) {
        // Coverings are looked up in tile sheets instead, in the next test.
        if (catalogue::isCovering(item->RoomPos)) continue;
        std::string path = "prefabs/";
        path += item->Name;
        SCOPED_TRACE(key + " -> " + path);
        const auto t = resources().tryLoad<ObjectTemplate>(path);
        // An ASSERT ends the whole test at the first missing template, because the lines below
        // dereference it; the EXPECT checks let the loop go on to the other items.
        ASSERT_NE(t, nullptr);
        GameObject& o = engine_->scenes().instantiate(*t, engine_->world());
        EXPECT_EQ(o.layer(), 8);
        EXPECT_EQ(o.tag(), "item");
        const auto* sprite = o.getComponent<SpriteRenderer>();
        const auto* box = o.getComponent<BoxCollider2D>();
        ASSERT_TRUE(sprite && sprite->sprite);
        ASSERT_NE(box, nullptr);
        const Rect pic = sprite->worldBounds();
        const Bounds2D b = box->bounds();
        // Both rectangles are computed in floats, so a collider drawn exactly to the picture's
        // edge may come out a rounding error beyond it.
        constexpr float slack = 1e-3f;
        EXPECT_GE(b.min.x, pic.x - slack);
        EXPECT_GE(b.min.y, pic.y - slack);
        EXPECT_LE(b.max.x, pic.x + pic.w + slack);
        EXPECT_LE(b.max.y, pic.y + pic.h + slack);
        // A collider of no size would pass the four edge checks above, yet nothing could hit it.
        EXPECT_GT(b.size().x, 0);
        EXPECT_GT(b.size().y, 0);
        // Each item goes before the next is made, so the world does not fill up with them.
        engine_->world().destroy(o);
        ++checked;
    }
    // Without a fixed count an empty catalogue, or one whose items all passed for coverings, would
    // skip the loop's checks and succeed. Adding or removing a room item means changing this
    // number.
    EXPECT_EQ(checked, 78);
}

TEST_F(AssetTest, CoveringsAndButtonPicturesAreInTheirSheets) {
    catalogue::MenuItems items;
    const auto buttons = resources().load<SpriteSheet>("MenuItems/ikone");
    for (const auto& [key, item] : catalogue::MenuItems::mitd()) {
        SCOPED_TRACE(key);
        // Stands before the skip below, so coverings have their button pictures checked too.
        EXPECT_NE(buttons->find(item->ButtonImgName), nullptr) << item->ButtonImgName;
        if (!catalogue::isCovering(item->RoomPos)) continue;
        // Two sheet folders serve all coverings: a WallTile is sought under wallTiles, and
        // whatever else isCovering accepts under floorTiles.
        std::string sheet = item->RoomPos == catalogue::RoomPosition::WallTile ? "wallTiles/" : "floorTiles/";
        sheet += item->Atlas;
        const auto s = resources().tryLoad<SpriteSheet>(sheet);
        ASSERT_NE(s, nullptr) << sheet;
        EXPECT_NE(s->find(item->Name), nullptr) << sheet << " lacks " << item->Name;
    }
}

TEST_F(AssetTest, RewardSheetHoldsEveryDollInBothLooks) {
    const auto sheet = resources().load<SpriteSheet>("Daily/daily_reward");
    for (const char* name : {"A2", "A3", "A4", "A5", "A6", "D2", "D3", "D4", "D5", "D6"})
        EXPECT_NE(sheet->find(name), nullptr) << name;
}

TEST_F(AssetTest, EverySceneBuilds) {
    // The scenes start one after another on the same engine, so each but the first also has to
    // start with an earlier one already loaded.
    for (const char* scene : {"splashScreen", "meni", "room_select", "igra", "loading"}) {
        SCOPED_TRACE(scene);
        EXPECT_NO_THROW(engine_->startScene(scene));
    }
}

TEST_F(AssetTest, TheSoundsAndTheFontAreThere) {
    const std::filesystem::path root = std::filesystem::path(DH_SOURCE_ASSETS) / "resources";
    // Either extension will do, and the files are only located, not decoded.
    for (const char* sound : {"sounds/music_loop", "sounds/click", "sounds/delete", "sounds/camera"})
        EXPECT_TRUE(resources().resolve(sound, {".ogg", ".wav"})) << sound;
    bool font = false;
    // One .ttf directly in the folder is enough, as subfolders are not entered. A missing folder
    // makes the iterator throw, which fails the test as well.
    for (const auto& f : std::filesystem::directory_iterator(root / "fonts")) font |= f.path().extension() == ".ttf";
    EXPECT_TRUE(font);
}

}  // namespace
