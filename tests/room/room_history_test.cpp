#include "room/room_history.hpp"

#include <gtest/gtest.h>

#include <set>
#include <sstream>

#include "platform/scene/sprite_renderer.hpp"
#include "room/room_file.hpp"
#include "room_fixture.hpp"
#include "services/run_state.hpp"

namespace room {
namespace {

using platform::Vec3;
using Outcome = RoomHistory::Outcome;

/// What a player can see of the room, and what its file keeps, without the names.
struct Seen {
    struct Item {
        std::string key;
        Vec3 position;
        float LocationX, LocationY, LocationZ;
        std::int32_t RBZ;
        CollBG collBG;
        bool bMove;
        bool Mirrored;
        friend bool operator==(const Item&, const Item&) = default;
    };
    std::vector<Item> items;
    std::string wall, floor;
    friend bool operator==(const Seen&, const Seen&) = default;
};

std::ostream& operator<<(std::ostream& out, const Seen& s) {
    out << "wall \"" << s.wall << "\" floor \"" << s.floor << "\"";
    for (const auto& i : s.items)
        out << "\n  " << i.key << " at (" << i.position.x << ", " << i.position.y << ", " << i.position.z
            << ") rank " << i.RBZ << (i.bMove ? " settling" : "") << (i.Mirrored ? " mirrored" : "");
    return out;
}

class RoomHistoryTest : public testing::RoomFixture {
  protected:
    void open() {
        openRoom();
        history.begin(furniture(), nullptr);
    }
    /// One frame, then the history looks at the room, as the room screen does every frame.
    void tick(int n = 1) {
        for (int i = 0; i < n; ++i) {
            frames(1, 0.02f);
            history.observe(furniture(), held_);
        }
    }
    void settle() { tick(100); }

    RoomItem& item(std::size_t i) { return *furniture().furnitureList.at(i); }
    /// The player picks the item up, carries it to (x, y) and lets go, as the drag controller does.
    void carry(RoomItem& it, float x, float y) {
        held_ = it.Item.get();
        held_->setPosition({x, y, -5});
        tick(2);
        held_->setLayer(Furniture::kReleasedLayer);
        furniture().DropItem(it.ID, *held_);
        held_ = nullptr;
        settle();
    }

    /// Runs one command of a sequence: place KEY X, move I X Y, delete I, mirror I, wall KEY, floor KEY,
    /// undo, redo.
    void run(const std::string& command) {
        std::istringstream in(command);
        std::string verb, key;
        in >> verb;
        if (verb == "place" || verb == "wall" || verb == "floor") {
            float x = 0;
            in >> key >> x;
            const int menu = verb == "wall" ? 7 : verb == "floor" ? 8 : std::stoi(key.substr(1, 2));
            ASSERT_TRUE(furniture().CreateItem(key, menu, {x, 3, 0})) << command;
            settle();
        } else if (verb == "move") {
            std::size_t i = 0;
            float x = 0, y = 0;
            in >> i >> x >> y;
            carry(item(i), x, y);
        } else if (verb == "delete") {
            std::size_t i = 0;
            in >> i;
            carry(item(i), -7.989f, 0);
        } else if (verb == "mirror") {
            std::size_t i = 0;
            in >> i;
            ASSERT_TRUE(furniture().Mirror(item(i).ID));
            tick();
        } else if (verb == "undo") {
            history.undo(furniture());
            tick();
        } else if (verb == "redo") {
            history.redo(furniture());
            tick();
        } else {
            FAIL() << "unknown command " << command;
        }
    }

    Seen onScreen() {
        Seen s{{}, furniture().WallSpName, furniture().FloorSpName};
        for (const auto& i : furniture().furnitureList) {
            EXPECT_EQ(object(*i).localScale.x < 0, i->Mirrored) << i->ID << " is not drawn as it says";
            s.items.push_back({i->Key, object(*i).position(), i->LocationX, i->LocationY, i->LocationZ,
                               i->RBZ, i->collBG, i->bMove, i->Mirrored});
        }
        return s;
    }
    /// The room as its file keeps it after a save; at rest an item lies where its location says.
    Seen inFile() {
        furniture().Save();
        const RoomData data = readRoomFile(dir_ / "data" / "rd1.dat");
        Seen s{{}, data.wallTexName, data.floorTexName};
        for (const auto& i : data.saveFurnitureList)
            s.items.push_back({i->Key,
                               {i->LocationX, i->LocationY, i->LocationZ},
                               i->LocationX,
                               i->LocationY,
                               i->LocationZ,
                               i->RBZ,
                               i->collBG,
                               i->bMove,
                               i->Mirrored});
        return s;
    }
    /// Every item is its own named object, and no two share a name.
    void expectNamesUnique() {
        std::set<std::string> names;
        for (const auto& i : furniture().furnitureList) {
            ASSERT_TRUE(i->Item);
            EXPECT_EQ(i->Item->name(), i->ID);
            EXPECT_EQ(world().find(i->ID), i->Item.get());
            EXPECT_TRUE(names.insert(i->ID).second) << i->ID;
        }
    }
    std::string wallSprite() {
        return world().find("wallEdit")->getComponent<platform::SpriteRenderer>()->sprite->path();
    }

    RoomHistory history;
    platform::GameObject* held_ = nullptr;
};

TEST_F(RoomHistoryTest, UndoAndRedoGiveBackEachRoomOfTheSequence) {
    // Each sequence is played while a model keeps the room after each action: an undo must give back
    // the room before the action (ranks and depths too), a redo the room after it, a new action after an
    // undo drops what could be redone, and the file saved after any step holds the room on screen.
    const char* sequences[] = {
        "place M03_01 -3; place M04_08 1; place M03_11 3; undo; undo; redo; undo; undo; redo; redo; redo; "
        "redo",
        "place M03_01 -3; place M04_08 0; place M03_11 3; move 0 2 1; undo; redo; undo; move 2 -4 0; undo; "
        "redo",
        "place M03_01 -3; place M04_08 0; place M03_11 3; delete 1; undo; redo; undo; undo; redo; redo",
        // A deletion leaves a gap in the ranks; the move after it closes it, and its undo opens it again.
        "place M03_01 -3; place M04_08 0; place M03_11 3; delete 1; move 0 -1 0; undo; undo; redo; redo",
        "wall M07_03 0; floor M05_02 0; place M03_01 0; undo; undo; undo; redo; redo; redo; undo",
        "place M03_01 -3; place M04_08 0; undo; place M03_11 3; redo; undo; undo; redo; redo; redo",
        "place M04_08 0; move 0 2 1; move 0 -2 -1; move 0 4 0.5; undo; undo; undo; redo; undo; undo; redo",
        "place M01_01 -2; place M02_01 2; delete 0; delete 0; undo; undo; undo; undo; undo; redo; redo",
        // A mirrored item deleted and brought back comes back mirrored.
        "place M03_01 -3; place M04_08 0; mirror 0; mirror 1; mirror 0; undo; undo; redo; delete 1; undo; "
        "redo; "
        "undo; move 1 2 1; undo; undo; undo; redo",
    };
    for (const char* sequence : sequences) {
        SCOPED_TRACE(sequence);
        open();
        std::vector<Seen> rooms{onScreen()};
        std::size_t at = 0;
        std::istringstream commands(sequence);
        for (std::string command; std::getline(commands, command, ';');) {
            SCOPED_TRACE(command);
            command.erase(0, command.find_first_not_of(' '));
            ASSERT_NO_FATAL_FAILURE(run(command));
            if (command == "undo") {
                at = at > 0 ? at - 1 : 0;
            } else if (command == "redo") {
                at = std::min(at + 1, rooms.size() - 1);
            } else {
                rooms.resize(++at);
                rooms.push_back(onScreen());
            }
            EXPECT_EQ(onScreen(), rooms[at]);
            EXPECT_EQ(inFile(), rooms[at]);
            EXPECT_EQ(history.position(), at);
            EXPECT_EQ(history.size(), rooms.size() - 1);
            expectNamesUnique();
        }
    }
}

TEST_F(RoomHistoryTest, EachKindOfActionIsOneStepOnceItIsFinished) {
    open();
    ASSERT_TRUE(furniture().CreateItem("M03_01", 3, {0, 3, 0}));
    tick(3);
    EXPECT_EQ(history.size(), 0u) << "a placement counts once the item rests";
    settle();
    EXPECT_EQ(history.size(), 1u);

    RoomItem& lamp = item(0);
    const Vec3 rested = object(lamp).position();
    held_ = lamp.Item.get();
    held_->setPosition({2, 1, -5});
    tick(3);
    EXPECT_EQ(history.size(), 1u) << "a move counts once the item rests again";
    EXPECT_TRUE(history.canUndo());
    held_->setLayer(Furniture::kReleasedLayer);
    furniture().DropItem(lamp.ID, *held_);
    held_ = nullptr;
    settle();
    EXPECT_EQ(history.size(), 2u);

    history.undo(furniture());  // back where it rested, without settling
    EXPECT_EQ(object(lamp).position(), rested);
    EXPECT_FALSE(lamp.bMove);
    tick(5);
    EXPECT_EQ(object(lamp).position(), rested);
    EXPECT_EQ(history.size(), 2u) << "an undo is not an action";

    ASSERT_TRUE(furniture().CreateItem("M07_03", 7, {}));
    tick();
    EXPECT_EQ(history.size(), 2u) << "the covering drops the move that could be redone";
    EXPECT_FALSE(history.canRedo());
    ASSERT_TRUE(furniture().CreateItem("M07_03", 7, {}));
    tick();
    EXPECT_EQ(history.size(), 2u) << "the same covering again changes nothing";
}

TEST_F(RoomHistoryTest, UndoneDeletionComesBackUnderAFreshNameAtItsRankAndPlace) {
    open();
    for (const char* command : {"place M03_01 -3", "place M04_08 0", "place M03_11 3"}) run(command);
    const std::string name = item(1).ID;
    const Vec3 where = object(item(1)).position();
    run("delete 1");
    tick();
    EXPECT_EQ(world().find(name), nullptr);

    const std::int32_t next = services::RunState::IDcounter;
    EXPECT_EQ(history.undo(furniture()), Outcome::done);
    ASSERT_EQ(furniture().furnitureList.size(), 3u);
    EXPECT_EQ(item(1).ID, std::to_string(next) + "*M04_08");
    EXPECT_EQ(item(1).RBZ, 2);
    EXPECT_EQ(object(item(1)).position(), where);
    EXPECT_EQ(object(item(1)).layer(), Furniture::kItemLayer);
    tick();
    expectNamesUnique();
    // It is a placed item like any other: it can be picked up, moved and deleted again.
    run("move 1 2 1");
    EXPECT_EQ(item(1).RBZ, 3);
    run("delete 1");
    EXPECT_EQ(furniture().furnitureList.size(), 2u);
}

TEST_F(RoomHistoryTest, CoveringTakenBackShowsThePreviousOneOrTheBareWall) {
    open();
    run("wall M07_03 0");
    EXPECT_EQ(wallSprite(), "tile");
    history.undo(furniture());
    EXPECT_EQ(furniture().WallSpName, "");
    EXPECT_EQ(wallSprite(), "plain");
    history.redo(furniture());
    EXPECT_EQ(furniture().WallSpName, "M07_03");
    EXPECT_EQ(wallSprite(), "tile");
}

TEST_F(RoomHistoryTest, KeepsTheLastHundredSteps) {
    open();
    run("place M04_08 0");
    std::vector<Vec3> rests;
    for (int i = 0; i < 105; ++i) {
        run("move 0 " + std::to_string(i % 2 ? 1 : -1) + " " + std::to_string(0.01f * static_cast<float>(i)));
        rests.push_back(object(item(0)).position());
    }
    EXPECT_EQ(history.size(), RoomHistory::kMaxSteps);
    for (std::size_t i = 0; i < RoomHistory::kMaxSteps; ++i) EXPECT_EQ(history.undo(furniture()), Outcome::done);
    EXPECT_FALSE(history.canUndo());
    EXPECT_EQ(history.undo(furniture()), Outcome::nothing);
    // 106 steps were taken; the first six are gone, so the oldest room left is the one after move 5.
    EXPECT_EQ(object(item(0)).position(), rests[4]);
    EXPECT_EQ(furniture().furnitureList.size(), 1u);
}

TEST_F(RoomHistoryTest, StepThatWouldOverfillTheRoomIsSkipped) {
    open();
    for (const char* command : {"place M03_01 -3", "place M04_08 0", "place M03_11 3", "delete 0"}) run(command);
    // An undone deletion into a full room.
    furniture().maxElemNo = 2;
    EXPECT_EQ(history.undo(furniture()), Outcome::full);
    EXPECT_EQ(furniture().furnitureList.size(), 2u);
    EXPECT_EQ(history.position(), 3u) << "the next undo goes on past it";
    EXPECT_EQ(history.undo(furniture()), Outcome::done);
    EXPECT_EQ(furniture().furnitureList.size(), 1u);
    // Redone placements up to the limit; the one after is skipped, and the deletion whose item is not
    // there changes nothing.
    furniture().maxElemNo = 50;
    history.undo(furniture());
    history.undo(furniture());
    EXPECT_TRUE(furniture().furnitureList.empty());
    furniture().maxElemNo = 2;
    EXPECT_EQ(history.redo(furniture()), Outcome::done);
    EXPECT_EQ(history.redo(furniture()), Outcome::done);
    EXPECT_EQ(history.redo(furniture()), Outcome::full);
    EXPECT_EQ(furniture().furnitureList.size(), 2u);
    EXPECT_EQ(history.redo(furniture()), Outcome::done);
    EXPECT_EQ(furniture().furnitureList.size(), 1u);
    EXPECT_EQ(item(0).Key, "M04_08");
    tick();
    expectNamesUnique();
}

TEST_F(RoomHistoryTest, ItemsSettlingWhenTheRoomOpensJoinItWithoutAStep) {
    openRoom();
    ASSERT_TRUE(furniture().CreateItem("M03_01", 3, {0, 3, 0}));
    history.begin(furniture(), nullptr);
    settle();
    EXPECT_EQ(history.size(), 0u);
    EXPECT_FALSE(history.canUndo());
}

TEST_F(RoomHistoryTest, ItemHeldWhileAnotherComesToRestKeepsItsPlaceInTheSteps) {
    open();
    run("place M03_01 -3");  // B, rank 1
    run("place M04_08 3");   // A, rank 2
    RoomItem& b = item(0);
    RoomItem& a = item(1);
    const Vec3 startB = object(b).position();
    const Vec3 startA = object(a).position();
    // B is let go in mid-air and falls; A is picked up meanwhile. When B rests, the ranks close up under
    // the player's hand: A becomes 1 while held.
    held_ = b.Item.get();
    held_->setPosition({-3, 1.5f, -5});
    tick();
    held_->setLayer(Furniture::kReleasedLayer);
    furniture().DropItem(b.ID, *held_);
    held_ = a.Item.get();
    held_->setPosition({0, 1, -5});
    tick(40);
    ASSERT_FALSE(b.bMove);
    EXPECT_EQ(history.size(), 3u);
    EXPECT_EQ(a.RBZ, 1);
    held_->setLayer(Furniture::kReleasedLayer);
    furniture().DropItem(a.ID, *held_);
    held_ = nullptr;
    settle();
    EXPECT_EQ(history.size(), 4u);

    history.undo(furniture());  // A back where it rested, at the rank it had just before it was let go
    EXPECT_EQ(object(a).position(), (Vec3{startA.x, startA.y, 1 * -0.1f}));
    EXPECT_EQ(a.RBZ, 1);
    EXPECT_EQ(b.RBZ, 2);
    EXPECT_EQ(inFile(), onScreen());
    history.undo(furniture());
    EXPECT_EQ(object(b).position(), startB);
    EXPECT_EQ(object(a).position(), startA);
    EXPECT_EQ(b.RBZ, 1);
    EXPECT_EQ(a.RBZ, 2);
    EXPECT_EQ(inFile(), onScreen());
}

}  // namespace
}  // namespace room
