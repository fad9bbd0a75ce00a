#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>

#include "platform/images/sprite.hpp"
#include "platform/os/log.hpp"
#include "platform/scene/sprite_renderer.hpp"
#include "room/room_file.hpp"
#include "room_fixture.hpp"
#include "services/run_state.hpp"

namespace room {
namespace {

using platform::Vec3;

class FurnitureTest : public testing::RoomFixture {
  protected:
    /// Makes an item from the group its key names, as the item menu would, at button height 3.
    RoomItem& make(const std::string& key, float x = 0) {
        const int menu = std::stoi(key.substr(1, 2));
        EXPECT_TRUE(furniture().CreateItem(key, menu, {x, 3, 0})) << key;
        return *furniture().furnitureList.back();
    }
    /// Lets everything settle.
    void settle() { frames(100, 0.02f); }
    /// Picks an item up and lets it go where it is, as the drag controller does.
    void release(RoomItem& item) {
        object(item).setLayer(Furniture::kReleasedLayer);
        furniture().DropItem(item.ID, object(item));
    }
    std::vector<std::int32_t> ranks() {
        std::vector<std::int32_t> r;
        for (const auto& i : furniture().furnitureList) r.push_back(i->RBZ);
        return r;
    }
    /// Runs `write` with the process's file-size limit at one byte, as a full disk would stop it.
    static void withFileSizeLimitOfOneByte(const std::function<void()>& write) {
        rlimit was{};
        ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &was), 0);
        const auto ignored = std::signal(SIGXFSZ, SIG_IGN);
        rlimit tiny = was;
        tiny.rlim_cur = 1;
        ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &tiny), 0);
        write();
        ::setrlimit(RLIMIT_FSIZE, &was);
        std::signal(SIGXFSZ, ignored);
    }
    static bool loggedCannotSave() {
        bool logged = false;
        for (const auto& line : platform::Log::lines()) logged |= line.starts_with("Cannot save the room: ");
        return logged;
    }
};

TEST_F(FurnitureTest, FloorItemFallsAtEightUnitsASecondAndRestsInTheFrameItTouchesTheFloor) {
    openRoom();
    RoomItem& lamp = make("M03_01");  // Floor, a 1 x 1 box made at height 0
    EXPECT_EQ(object(lamp).position(), (Vec3{0, 0, -5}));
    EXPECT_EQ(lamp.LocationY, 3);  // the button's height, until the item first rests
    // Its bottom starts at -0.5 and the floor's top is at -2: 0.16 units a frame at 0.02 s, so ten pushes
    // bring it to -2.1 and the eleventh pass finds it on the floor.
    frames(10, 0.02f);
    EXPECT_TRUE(lamp.bMove);
    EXPECT_NEAR(object(lamp).position().y, -1.6f, 1e-4f);
    EXPECT_EQ(object(lamp).position().z, -5);
    frames(1, 0.02f);
    EXPECT_FALSE(lamp.bMove);
    EXPECT_TRUE(furniture().droppedItemsList.empty());
    EXPECT_EQ(lamp.RBZ, 1);
    EXPECT_EQ(object(lamp).position().z, 1 * -0.1f);
    EXPECT_NEAR(lamp.LocationY, -1.6f, 1e-4f);
    EXPECT_TRUE(lamp.collBG.floor && lamp.collBG.wall && !lamp.collBG.bottom);
    // At rest it is not touched again, even inside a side limit.
    object(lamp).setPosition({6.2f, -1.6f, -0.1f});
    frames(5, 0.02f);
    EXPECT_EQ(object(lamp).position().x, 6.2f);
}

TEST_F(FurnitureTest, EachKindComesToRestWhereItBelongs) {
    openRoom();
    RoomItem& floor = make("M03_01", -3);
    RoomItem& ceiling = make("M03_11", -1);
    RoomItem& wall = make("M04_08", 1);
    RoomItem& noMid = make("M02_01", 3);
    RoomItem& doll = make("M01_01", 5.8f);  // touches the right limit: pushed back in first
    settle();
    EXPECT_TRUE(furniture().droppedItemsList.empty());
    EXPECT_NEAR(object(floor).position().y - 0.5f, -2, 0.17f);   // stands on the floor's top
    EXPECT_NEAR(object(ceiling).position().y + 0.5f, 2, 0.17f);  // hangs from the ceiling band
    EXPECT_EQ(object(wall).position().y, 0);                     // rests on the wall where it was made
    EXPECT_NEAR(object(noMid).position().y - 0.5f, 0, 0.17f);    // pushed up clear of the middle band
    EXPECT_GT(object(noMid).position().y - 0.5f, 0);
    EXPECT_LT(object(doll).position().x + 0.5f, 6);
    EXPECT_GT(object(doll).position().x + 0.5f, 6 - 0.17f);
}

TEST_F(FurnitureTest, RanksFollowTheOrderOfRest) {
    openRoom();
    RoomItem& a = make("M03_01", -3);
    settle();
    make("M03_02", 0);
    settle();
    RoomItem& c = make("M03_03", 3);
    settle();
    EXPECT_EQ(ranks(), (std::vector<std::int32_t>{1, 2, 3}));
    EXPECT_EQ(object(a).position().z, 1 * -0.1f);
    EXPECT_EQ(object(c).position().z, 3 * -0.1f);

    release(a);  // picked up and let go where it is: goes to the front, the others close up
    settle();
    EXPECT_EQ(ranks(), (std::vector<std::int32_t>{3, 1, 2}));
    EXPECT_EQ(object(a).position().z, 3 * -0.1f);
    EXPECT_EQ(object(c).position().z, 2 * -0.1f);
}

TEST_F(FurnitureTest, DeletingLeavesTheRanksUntilTheNextItemRests) {
    openRoom();
    RoomItem& a = make("M03_01", -3);
    settle();
    RoomItem& b = make("M03_02", 0);
    settle();
    RoomItem& c = make("M03_03", 3);
    settle();
    // B is let go with its box just touching the rim of the delete circle.
    const Vec3 zone = world().find("collDELETE")->position();
    const std::string deleted = b.ID;
    object(b).setLayer(Furniture::kReleasedLayer);
    object(b).setPosition({zone.x, zone.y + 0.5f + 0.5f, -5});
    furniture().DropItem(b.ID, object(b));
    EXPECT_EQ(ranks(), (std::vector<std::int32_t>{1, 3}));
    frames(1);
    EXPECT_EQ(world().find(deleted), nullptr);

    release(a);  // C drops from 3 to 2, and A takes the count, 2 as well: both at one depth
    settle();
    EXPECT_EQ(ranks(), (std::vector<std::int32_t>{2, 2}));
    EXPECT_EQ(object(a).position().z, object(c).position().z);
}

TEST_F(FurnitureTest, TwoItemsSettlingTogetherBothTakeTheCount) {
    openRoom();
    RoomItem& a = make("M03_01", -3);
    RoomItem& b = make("M03_02", 3);
    EXPECT_EQ(ranks(), (std::vector<std::int32_t>{1, 2}));
    object(b).setPosition({3, 2, -5});  // B has farther to fall: A rests first
    frames(12, 0.02f);
    EXPECT_FALSE(a.bMove);
    EXPECT_TRUE(b.bMove);
    EXPECT_EQ(ranks(), (std::vector<std::int32_t>{2, 2}));
    settle();
    EXPECT_EQ(ranks(), (std::vector<std::int32_t>{2, 2}));
}

TEST_F(FurnitureTest, ItemDeletedWhileSettlingLeavesTheSettlingPassAlone) {
    openRoom();
    RoomItem& a = make("M03_01", -3);
    make("M03_02", 3);
    frames(2, 0.02f);
    auto held = furniture().furnitureList.front();  // A, still falling
    object(a).setLayer(Furniture::kReleasedLayer);
    object(a).setPosition({-7.989f, 0, -5});
    furniture().DropItem(a.ID, object(a));
    EXPECT_EQ(furniture().furnitureList.size(), 1u);
    EXPECT_EQ(furniture().droppedItemsList.size(), 1u);  // only B's entry is left
    frames(1, 0.02f);
    EXPECT_FALSE(held->Item);  // the object is gone at the end of the frame
    settle();
    EXPECT_TRUE(furniture().droppedItemsList.empty());
    EXPECT_EQ(ranks(), (std::vector<std::int32_t>{1}));
}

TEST_F(FurnitureTest, ReleasingAnItemNotInTheRoomOverTheDeleteZoneDestroysNothing) {
    openRoom();
    auto& stranger = world().createObject("stranger");
    stranger.addComponent<platform::BoxCollider2D>();
    stranger.setLayer(Furniture::kReleasedLayer);
    stranger.setPosition({-7.989f, 0, -5});
    furniture().DropItem("stranger", stranger);
    frames(1);
    EXPECT_NE(world().find("stranger"), nullptr);
}

TEST_F(FurnitureTest, NamesCountAcrossRoomsAndTheFirstItemOfAnEmptyRoomRanksFirst) {
    openRoom();
    const std::int32_t first = services::RunState::IDcounter;
    RoomItem& a = make("M03_01");
    EXPECT_EQ(a.ID, std::to_string(first) + "*M03_01");
    EXPECT_EQ(object(a).name(), a.ID);
    EXPECT_EQ(a.RBZ, 1);
    make("M04_08");
    furniture().Save();

    services::RunState::SelectedRoom = 2;  // another room: the counter goes on
    openRoom();
    EXPECT_EQ(make("M03_03").ID, std::to_string(first + 2) + "*M03_03");
    services::RunState::SelectedRoom = 1;  // back to the first room: restored items get new numbers
    openRoom();
    ASSERT_EQ(furniture().furnitureList.size(), 2u);
    EXPECT_EQ(furniture().furnitureList[0]->ID, std::to_string(first + 3) + "*M03_01");
    EXPECT_EQ(furniture().furnitureList[1]->ID, std::to_string(first + 4) + "*M04_08");
    EXPECT_EQ(services::RunState::IDcounter, first + 5);
}

TEST_F(FurnitureTest, CreateItemOutcomes) {
    openRoom();
    auto wallSprite = [&] {
        return world().find("wallEdit")->getComponent<platform::SpriteRenderer>()->sprite;
    };
    auto floorSprite = [&] {
        return world().find("floorEdit")->getComponent<platform::SpriteRenderer>()->sprite;
    };
    const auto plainWall = wallSprite();

    EXPECT_FALSE(furniture().CreateItem("M09_01", 9, {}));  // not in the catalogue
    EXPECT_TRUE(furniture().CreateItem("M07_03", 7, {}));   // the wall covering of sheet 1
    EXPECT_EQ(furniture().WallSpName, "M07_03");
    EXPECT_NE(wallSprite(), plainWall);
    EXPECT_EQ(wallSprite()->path(), "tile");
    EXPECT_FALSE(furniture().CreateItem("M07_01", 7, {}));  // sheet 2 does not exist
    EXPECT_EQ(furniture().WallSpName, "M07_03");
    // Only the menu number decides: a room item's key in menu 8 looks for "10_0" in "floorTiles/10".
    EXPECT_FALSE(furniture().CreateItem("M03_01", 8, {}));
    EXPECT_EQ(furniture().FloorSpName, "");
    EXPECT_TRUE(furniture().CreateItem("M05_02", 8, {}));  // "10_1" is in that sheet
    EXPECT_EQ(furniture().FloorSpName, "M05_02");
    EXPECT_EQ(floorSprite()->path(), "tile");
    // A missing item template is reported, so the item menu shows its alert, and nothing is made.
    const auto before = world().objectCount();
    const std::int32_t counter = services::RunState::IDcounter;
    EXPECT_FALSE(furniture().CreateItem("M03_05", 3, {}));
    EXPECT_EQ(world().objectCount(), before);
    EXPECT_EQ(services::RunState::IDcounter, counter);
    EXPECT_TRUE(furniture().furnitureList.empty());
}

TEST_F(FurnitureTest, NoItemIsMadeAtANonFinitePosition) {
    openRoom();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    for (const Vec3 at : {Vec3{nan, 3, 0}, Vec3{0, inf, 0}, Vec3{0, 3, -inf}})
        EXPECT_FALSE(furniture().CreateItem("M03_01", 3, at));
    EXPECT_TRUE(furniture().furnitureList.empty());
    EXPECT_TRUE(world().findWithTag("item").empty());
    EXPECT_TRUE(platform::Log::contains("Item M03_01 not made: its position is not a finite number"));
}

TEST_F(FurnitureTest, FullRoomRefusesItemsButTakesCoverings) {
    openRoom();
    for (int i = 0; i < 50; ++i) make("M03_01", static_cast<float>(i % 10) - 5);
    EXPECT_FALSE(furniture().CreateItem("M03_01", 3, {}));
    EXPECT_EQ(furniture().furnitureList.size(), 50u);
    EXPECT_TRUE(furniture().CreateItem("M07_03", 7, {}));
    EXPECT_EQ(furniture().WallSpName, "M07_03");
    frames(1);
    EXPECT_EQ(world().findWithTag("item").size(), 50u);
}

TEST_F(FurnitureTest, SavedRoomComesBackWithCoveringsRanksAndPlaces) {
    openRoom();
    RoomItem& a = make("M03_01", -3);
    settle();
    RoomItem& b = make("M04_08", 0);
    settle();
    RoomItem& c = make("M03_11", 3);
    settle();
    make("M03_02", 1);  // still settling when the room is saved
    ASSERT_TRUE(furniture().CreateItem("M07_03", 7, {}));
    ASSERT_TRUE(furniture().Mirror(b.ID));
    const Vec3 where[] = {object(a).position(), object(b).position(), object(c).position()};
    furniture().Save();
    EXPECT_TRUE(platform::Log::contains("f&w  M07_03"));

    openRoom();
    ASSERT_EQ(furniture().furnitureList.size(), 4u);
    EXPECT_EQ(furniture().WallSpName, "M07_03");
    EXPECT_EQ(world().find("wallEdit")->getComponent<platform::SpriteRenderer>()->sprite->path(), "tile");
    EXPECT_EQ(furniture().FloorSpName, "");
    for (int i = 0; i < 3; ++i) {
        const RoomItem& restored = *furniture().furnitureList[static_cast<std::size_t>(i)];
        EXPECT_EQ(object(restored).position(), where[i]);
        EXPECT_EQ(restored.RBZ, i + 1);  // from the depth: -0.3 gives 3
        EXPECT_EQ(object(restored).layer(), Furniture::kItemLayer);
        EXPECT_EQ(restored.Mirrored, i == 1);
        EXPECT_EQ(object(restored).localScale.x, i == 1 ? -1 : 1);
    }
    // The one saved while it settled comes back at the button's place, under the item menu's bar where
    // no press reaches it, and settles again into the room, in front of the others.
    const RoomItem& late = *furniture().furnitureList[3];
    EXPECT_EQ(object(late).position().x, 1);
    EXPECT_TRUE(late.bMove);
    settle();
    EXPECT_TRUE(furniture().droppedItemsList.empty());
    EXPECT_FALSE(late.bMove);
    EXPECT_LT(object(late).position().y, 2.5f);
    EXPECT_EQ(late.RBZ, 4);
    EXPECT_EQ(ranks(), (std::vector<std::int32_t>{1, 2, 3, 4}));
}

TEST_F(FurnitureTest, RoomsReadOnlyTheirOwnFile) {
    openRoom();
    make("M03_01");
    furniture().Save();
    services::RunState::SelectedRoom = 2;
    openRoom();
    EXPECT_TRUE(furniture().furnitureList.empty());
    furniture().Save();
    EXPECT_TRUE(std::filesystem::exists(dir_ / "data" / "rd1.dat"));
    EXPECT_TRUE(std::filesystem::exists(dir_ / "data" / "rd2.dat"));
    EXPECT_EQ(readRoomFile(dir_ / "data" / "rd2.dat").saveFurnitureList.size(), 0u);
}

TEST_F(FurnitureTest, UnknownKeysAndMissingTemplatesAreLeftOut) {
    RoomData stored;
    stored.wallTexName = "M77_01";  // not a key: kept and written back, the wall keeps its picture
    for (const char* key : {"M03_01", "X99_99", "M03_05", "M04_08"}) {
        auto i = std::make_shared<RoomItem>();
        i->Key = key;
        stored.saveFurnitureList.push_back(i);
    }
    std::filesystem::create_directories(dir_ / "data");
    ASSERT_TRUE(writeRoomFile(dir_ / "data" / "rd1.dat", stored, nullptr));
    openRoom();
    ASSERT_EQ(furniture().furnitureList.size(), 2u);
    EXPECT_EQ(furniture().furnitureList[1]->Key, "M04_08");
    // Each one left out says so: the next save drops it from the file.
    EXPECT_TRUE(
        platform::Log::contains("Left out of the room: item \"X99_99\", which the catalogue does not know"));
    EXPECT_TRUE(platform::Log::contains("Left out of the room: item \"M03_05\", which cannot be made"));
    EXPECT_EQ(furniture().WallSpName, "M77_01");
    EXPECT_EQ(world().find("wallEdit")->getComponent<platform::SpriteRenderer>()->sprite->path(), "plain");
}

TEST_F(FurnitureTest, DamagedFileOpensAnEmptyRoomAndIsKeptAside) {
    std::filesystem::create_directories(dir_ / "data");
    std::ofstream(dir_ / "data" / "rd1.dat") << "DHRM and then nothing sensible";
    openRoom();
    EXPECT_TRUE(furniture().furnitureList.empty());
    EXPECT_TRUE(std::filesystem::exists(dir_ / "data" / "rd1.dat.damaged"));
    EXPECT_FALSE(std::filesystem::exists(dir_ / "data" / "rd1.dat"));
    bool logged = false;
    for (const auto& line : platform::Log::lines())
        logged |= line.starts_with("Cannot restore the room: rd1.dat");
    EXPECT_TRUE(logged);
    make("M03_01");
    furniture().Save();
    EXPECT_EQ(readRoomFile(dir_ / "data" / "rd1.dat").saveFurnitureList.size(), 1u);
}

// A room file that is there but cannot be read may hold the whole room: it is neither set aside nor saved
// over, and the save says it failed.
TEST_F(FurnitureTest, RoomFileThatCannotBeReadIsLeftAsItIs) {
    std::filesystem::create_directories(dir_ / "data");
    const auto file = dir_ / "data" / "rd1.dat";
    ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
    openRoom();
    EXPECT_TRUE(furniture().furnitureList.empty());
    bool logged = false;
    for (const auto& line : platform::Log::lines())
        logged |=
            line.starts_with("Cannot restore the room: ") && line.ends_with("the file is left as it is");
    EXPECT_TRUE(logged);
    make("M03_01");
    engine().takeFailedSaves();
    furniture().Save();
    EXPECT_EQ(engine().takeFailedSaves(), std::vector<std::string>{"the room (rd1.dat)"});
    EXPECT_EQ(std::filesystem::symlink_status(file).type(), std::filesystem::file_type::fifo);
    EXPECT_FALSE(std::filesystem::exists(dir_ / "data" / "rd1.dat.damaged"));
}

TEST_F(FurnitureTest, SaveThatCannotFinishLeavesThePreviousRoom) {
    openRoom();
    make("M03_01");
    furniture().Save();
    make("M04_08");
    // The new file cannot be written beside the old one (a file-size limit, as a full disk): the save
    // ends, the old file stays whole.
    withFileSizeLimitOfOneByte([&] { furniture().Save(); });
    EXPECT_TRUE(loggedCannotSave());
    EXPECT_EQ(readRoomFile(dir_ / "data" / "rd1.dat").saveFurnitureList.size(), 1u);
}

// The pause's save, written on a worker while the thumbnail is drawn: once waited for, or let go of
// without a wait (a throw on the way), it has landed, or its failure is logged and reported like Save's,
// the old file whole.
TEST_F(FurnitureTest, ASaveOnTheWorkerHasLandedOrSaysItFailedOnceWaitedForOrLetGo) {
    const std::pair<const char*, std::function<void(Furniture::PendingSave)>> ends[] = {
        {"waited for", [](Furniture::PendingSave save) { save.wait(); }},
        {"let go of", [](Furniture::PendingSave) {}},
    };
    openRoom();
    std::size_t items = 0;
    for (const auto& [how, end] : ends) {
        SCOPED_TRACE(how);
        make("M03_01");
        ++items;
        engine().takeFailedSaves();
        end(furniture().startSave());
        EXPECT_TRUE(engine().takeFailedSaves().empty());
        EXPECT_EQ(readRoomFile(dir_ / "data" / "rd1.dat").saveFurnitureList.size(), items);

        make("M04_08");
        platform::Log::clear();
        withFileSizeLimitOfOneByte([&] { end(furniture().startSave()); });
        EXPECT_EQ(engine().takeFailedSaves(), std::vector<std::string>{"the room (rd1.dat)"});
        EXPECT_TRUE(loggedCannotSave());
        EXPECT_EQ(readRoomFile(dir_ / "data" / "rd1.dat").saveFurnitureList.size(), items);
        ++items;
    }
}

TEST_F(FurnitureTest, SceneWithoutItsAreasIsOneClearError) {
    writeAsset("scenes/bare.json", R"({"objects": [{"name": "Main Camera", "tag": "MainCamera",
        "components": [{"type": "Camera"}, {"type": "Furniture"}]}]})");
    engine().startScene("bare");
    try {
        frames(1);
        FAIL() << "expected a scene error";
    } catch (const platform::SceneError& e) {
        EXPECT_STREQ(e.what(),
                     "scene \"igra\": Furniture needs the object \"wallCollider\" with its collider");
    }
}

}  // namespace
}  // namespace room
