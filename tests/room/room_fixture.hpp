#pragma once

#include <string>

#include "catalogue/menu_items.hpp"
#include "platform/engine_fixture.hpp"
#include "platform/scene/camera.hpp"
#include "platform/scene/game_object.hpp"
#include "room/drag_handler.hpp"
#include "room/furniture.hpp"
#include "room/interfejs.hpp"
#include "room/settle_rules.hpp"
#include "services/input.hpp"
#include "services/run_state.hpp"

namespace room::testing {

/// A small room with round numbers, so the tests can work out when things happen. World units:
/// wall x -6..6, y -2..2 with the middle band y -1..0; floor y -3..-2; ceiling band y 2..2.5; the item
/// menu's area above 2.5, the area below the room under -3, the side limits beyond |x| 6. Every item
/// template is a 1 x 1 box. The camera (size 5, 16:9) leaves the delete zone at (-7.989, 0), radius 0.5.
class RoomFixture : public platform::testing::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        catalogue::MenuItems();
        writeAsset("scenes/room.json",
                   R"({"objects": [
            {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
             "components": [{"type": "Camera", "size": 5}, {"type": "Furniture"}, {"type": "DragHandler"}]},
            {"name": "collDELETE", "components": [{"type": "CircleCollider2D", "radius": 0.5}]},
            {"name": "wallEdit", "components": [{"type": "SpriteRenderer", "sprite": "plain"}]},
            {"name": "floorEdit", "components": [{"type": "SpriteRenderer", "sprite": "plain"}]},)" +
                       area("wallCollider", 0, 0, 12, 4) + area("middleCollider", 0, -0.5, 12, 1) +
                       area("floorCollider", 0, -2.5, 12, 1) + area("ceilingCollider", 0, 2.25, 12, 0.5) +
                       area("menuCollider", 0, 6.25, 40, 7.5, -0.5) + area("bottomCollider", 0, -6.5, 40, 7) +
                       area("leftWallCollider", -13, 0, 14, 20) +
                       area("rightWallCollider", 13, 0, 14, 20, 0, true) + "]}");
        writeAsset("resources/plain.svg", svg);
        writeAsset("resources/tile.svg", svg);
        writeAsset("resources/wallTiles/1.json", R"({"sprites": [{"name": "M07_03", "sprite": "tile"}]})");
        writeAsset("resources/floorTiles/10.json", R"({"sprites": [{"name": "10_1", "sprite": "tile"}]})");
        for (const char* name : {"10_0", "10_3", "10_4", "9_1", "20_8", "9_26", "M01_01", "M01_02"})
            writeAsset(
                std::string("resources/prefabs/") + name + ".json",
                R"({"tag": "item", "layer": 8, "components": [{"type": "SpriteRenderer", "sprite": "plain"},
                           {"type": "BoxCollider2D", "size": [1, 1]}]})");
        services::RunState::SelectedRoom = 1;
        prepareEngine();
    }

    /// A new engine for another screen, on the same assets and data folder.
    void restart(platform::Screen screen) {
        engine_.reset();
        screen_ = screen;
        prepareEngine();
    }

    /// Builds the room and runs its first frame (the controllers start, the room file is read).
    void openRoom(float dt = 0.02f) {
        engine().startScene("room");
        frames(1, dt);
    }
    platform::Camera& camera() { return *world().find("Main Camera")->getComponent<platform::Camera>(); }
    /// Screen point (pixels, origin bottom-left) of a world point.
    platform::Vec2 screenOf(platform::Vec3 world) {
        const platform::Vec3 p = camera().worldToScreenPoint(world);
        return {p.x, p.y};
    }
    Furniture& furniture() { return *world().find("Main Camera")->getComponent<Furniture>(); }
    platform::GameObject& object(const RoomItem& item) { return *item.Item.get(); }

    static constexpr const char* svg =
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10"><rect width="10" height="10"/></svg>)";

  private:
    void prepareEngine() {
        engine().components().add<Furniture>("Furniture");
        engine().components().add<DragHandler>("DragHandler");
        services::Input::attach(engine());
    }
    static std::string area(const char* name, float x, float y, float w, float h, float z = 0,
                            bool last = false) {
        return std::string(R"({"name": ")") + name + R"(", "tag": "background", "layer": 9, "position": [)" +
               std::to_string(x) + ", " + std::to_string(y) + ", " + std::to_string(z) +
               R"(], "components": [{"type": "BoxCollider2D", "size": [)" + std::to_string(w) + ", " +
               std::to_string(h) + "]}]}" + (last ? "" : ",");
    }
};

}  // namespace room::testing
