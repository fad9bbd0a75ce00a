// A seeded random player (taps, drags, drops on the bin, the scroll arrows, panels and their buttons,
// the back key, pause and resume) over every scene of the game, room by room, for a bounded number of
// frames. At the end of each room visit the room holds its invariants and saves a file that reads back;
// at the end, the heap in use on the main menu is within a few MB of what it was there after a first
// warm-up pass.
// DH_SOAK_FRAMES sets the frames of each visit (1500 by default), DH_SOAK_PASSES the passes after the
// warm-up (2), DH_SOAK_SEED the player.

#include <gtest/gtest.h>
#include <malloc.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "catalogue/menu_items.hpp"
#include "game.hpp"
#include "platform/os/log.hpp"
#include "platform/render/renderer.hpp"
#include "platform/scene/engine.hpp"
#include "platform/scene/game_object.hpp"
#include "platform/temp_dir_fixture.hpp"
#include "rewards/daily_rewards.hpp"
#include "room/furniture.hpp"
#include "room/interfejs.hpp"
#include "room/room_file.hpp"
#include "services/run_state.hpp"

#if defined(__SANITIZE_ADDRESS__)
// The address sanitizer's own count of the bytes in use (its runtime has it; not every compiler ships
// the header that declares it).
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace {

namespace fs = std::filesystem;
using platform::Vec2;

int setting(const char* name, int fallback) {
    const char* v = std::getenv(name);
    return v && *v ? std::atoi(v) : fallback;
}

// Bytes the program holds on the heap now (under the address sanitizer, its own count: freed blocks
// waiting in its quarantine do not count).
std::size_t heapInUse() {
#if defined(__SANITIZE_ADDRESS__)
    return __sanitizer_get_current_allocated_bytes();
#else
    return mallinfo2().uordblks;
#endif
}

// Every button a player can reach on some screen (names scripts rely on), pressed when it is there.
const std::vector<std::string> kButtons = {
    "btnGroup1", "btnGroup2", "btnGroup3", "btnGroup4", "btnGroup5", "btnGroup6", "btnGroup7", "btnGroup8",
    "btnGroups", "btnScrollLeft", "btnScrollRight", "btnBack", "btnShare", "btnSend", "btnSave",
    "btnShareClose", "btnAlertOK", "btnInfoOK", "btnSound", "btnMusic", "btnAlerts", "btnSettingsClose",
    "btnTutorialNext", "btnTutorialClose", "btnCollect", "btnPrivacy", "btnPrivacyClose", "btnPlay",
    "btnRoom1", "btnRoom2", "btnRoom3", "btnRoom4", "btnReset", "btnResetYes", "btnResetNo", "btnShareHouse",
    "btnUndo", "btnRedo"};

class SoakTest : public platform::testing::TempDirTest {
  protected:
    void SetUp() override {
        TempDirTest::SetUp();
        // As a run without a script that expects log lines: none are held.
        platform::Log::setEcho(false);
        platform::Log::keepLines(false);
        platform::EngineOptions o;
        o.assets = DH_SOURCE_ASSETS;
        o.dataDir = dir_ / "data";
        o.screen = {1280, 720, 160};
        o.renderEveryFrame = false;
        renderer_ = std::make_unique<platform::NullRenderer>(1280, 720);
        engine_ = std::make_unique<platform::Engine>(o, *renderer_);
        game::registerGame(*engine_);
        engine_->startScene(game::prepareFirstScene(*engine_, {"igra", 1}));
        for (const auto& [key, entry] : catalogue::MenuItems::mitd()) keys_.push_back(key);
        for (const auto& file : fs::directory_iterator(fs::path(DH_SOURCE_ASSETS) / "scenes"))
            scenes_.push_back(file.path().stem().string());
        std::sort(scenes_.begin(), scenes_.end());
    }
    void TearDown() override {
        engine_.reset();
        platform::Log::keepLines(true);
        services::RunState::nagrada = 1;
        catalogue::MenuItems::ReturnDollImage();
        TempDirTest::TearDown();
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            engine_->step(1.0f / 60);
            ++played_;
            if (engine_->world().sceneName() != lastScene_) {
                lastScene_ = engine_->world().sceneName();
                ++sceneChanges_;
            }
        }
    }
    Vec2 randomPoint() {
        return {std::uniform_real_distribution<float>(0, 1280)(random_),
                std::uniform_real_distribution<float>(0, 720)(random_)};
    }
    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }
    room::Furniture* furniture() {
        platform::GameObject* o = engine_->world().find("Main Camera");
        return o && engine_->world().sceneName() == "igra" ? o->getComponent<room::Furniture>() : nullptr;
    }
    std::optional<Vec2> placedItem() {
        room::Furniture* f = furniture();
        if (!f || f->furnitureList.empty()) return std::nullopt;
        return engine_->automation().locate(f->furnitureList[static_cast<std::size_t>(pick(
                                                static_cast<int>(f->furnitureList.size())))]->ID);
    }
    void tap(Vec2 at) {
        engine_->input().pointerDown(at);
        frames(1);
        engine_->input().pointerUp(at);
        frames(1);
    }
    void drag(Vec2 from, Vec2 to, int steps) {
        engine_->input().pointerDown(from);
        frames(1);
        for (int i = 1; i <= steps; ++i) {
            engine_->input().pointerMove(from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
            frames(1);
        }
        engine_->input().pointerUp(to);
        frames(1);
    }

    /// In the room: opens a group and presses a few of its item buttons that are on the strip.
    void furnish() {
        if (!furniture()) return;
        if (auto back = engine_->automation().locate("btnGroups")) tap(*back);
        const int group = 1 + pick(8);
        if (auto open = engine_->automation().locate("btnGroup" + std::to_string(group))) tap(*open);
        const std::string prefix = (group < 10 ? "M0" : "M") + std::to_string(group) + "_";
        std::vector<std::string> shown;
        for (const auto& key : keys_)
            if (key.starts_with(prefix) && engine_->automation().locate(key)) shown.push_back(key);
        for (int i = pick(4); i >= 0 && !shown.empty(); --i)
            if (auto at = engine_->automation().locate(shown[static_cast<std::size_t>(pick(static_cast<int>(shown.size())))]))
                tap(*at);
    }

    /// One thing a restless player does.
    void act() {
        platform::InputState& input = engine_->input();
        switch (pick(10)) {
            case 0:
            case 1:
            case 2:
                if (auto at = engine_->automation().locate(kButtons[static_cast<std::size_t>(pick(
                        static_cast<int>(kButtons.size())))]))
                    tap(*at);
                break;
            case 3:
                furnish();
                break;
            case 4:
                tap(randomPoint());
                break;
            case 5:
                drag(randomPoint(), randomPoint(), 1 + pick(20));
                break;
            case 6:
                if (auto item = placedItem()) {
                    // Onto the bin, or somewhere else in the room.
                    auto bin = engine_->automation().locate("collDELETE");
                    drag(*item, bin && pick(2) == 0 ? *bin : randomPoint(), 2 + pick(10));
                }
                break;
            case 7:
                engine_->applicationPause(true);
                frames(1 + pick(3));
                engine_->applicationPause(false);
                break;
            case 8:
                // Now and then: the back key mostly leaves the screen.
                if (pick(3) != 0) break;
                input.keyDown(platform::KeyCode::Escape);
                frames(1);
                input.keyUp(platform::KeyCode::Escape);
                break;
            default:
                frames(1 + pick(40));
        }
    }

    /// Plays `budget` frames in `scene` (room `room` for the room scene).
    void visit(const std::string& scene, int room, int budget) {
        services::RunState::SelectedRoom = room;
        engine_->world().loadScene(scene);
        frames(2);  // the scene flow may send the run elsewhere at once (the splash guard): play on there
        const long end = played_ + budget;
        while (played_ < end) act();
        checkRoom(scene + " " + std::to_string(room));
    }

    /// The room's invariants in the room the player is in, or else (having left) in the room last
    /// selected, as it comes back from its file.
    void checkRoom(const std::string& where) {
        // Everything released comes to rest; a hand-off the player started may still take the run to
        // another screen meanwhile, and then the room is entered again.
        room::Furniture* f = nullptr;
        for (int attempt = 0; attempt < 5 && !f; ++attempt) {
            if (engine_->world().sceneName() != "igra") {
                if (services::RunState::SelectedRoom < 1)
                    return;
                engine_->world().loadScene("igra");
                frames(2);
            }
            frames(120);
            f = furniture();
        }
        ASSERT_TRUE(f) << where;
        const auto& items = f->furnitureList;
        EXPECT_LE(items.size(), 50u) << where;
        std::set<std::string> names;
        for (const auto& item : items) {
            EXPECT_TRUE(names.insert(item->ID).second) << where << ": two items named " << item->ID;
            EXPECT_TRUE(item->Item.get()) << where << ": " << item->ID << " has no object";
            if (item->bMove) continue;
            EXPECT_GE(item->RBZ, 1) << where << ": " << item->ID;
            // Deleting leaves gaps in the ranks, but a rank is never beyond the most items a room holds.
            EXPECT_LE(item->RBZ, f->maxElemNo) << where << ": " << item->ID;
            if (const auto* o = item->Item.get()) {
                EXPECT_EQ(o->position().z, static_cast<float>(item->RBZ) * f->stepZ) << where << ": " << item->ID;
            }
        }
        f->Save();
        const auto saved =
            room::readRoomFile(room::roomFilePath(engine_->dataPath(), services::RunState::SelectedRoom));
        ASSERT_EQ(saved.saveFurnitureList.size(), items.size()) << where;
        for (std::size_t i = 0; i < items.size(); ++i) EXPECT_EQ(saved.saveFurnitureList[i]->Key, items[i]->Key);
        ++roomsChecked_;
        itemsSeen_ += static_cast<long>(items.size());
    }

    /// The heap in use on one screen, the same each time it is measured: screens differ in what they hold.
    std::size_t heapOnTheMainMenu() {
        engine_->world().loadScene("meni");
        frames(120);
        return heapInUse();
    }

    /// Every scene once, the room scene in each of the four rooms.
    void pass(int budget) {
        for (const auto& scene : scenes_) {
            if (scene == "igra")
                for (int room = 1; room <= 4; ++room) visit(scene, room, budget);
            else
                visit(scene, 1, budget);
        }
    }

    std::unique_ptr<platform::NullRenderer> renderer_;
    std::unique_ptr<platform::Engine> engine_;
    std::mt19937 random_;
    std::vector<std::string> keys_, scenes_;
    long played_ = 0;
    std::string lastScene_;
    int sceneChanges_ = 0;
    int roomsChecked_ = 0;
    long itemsSeen_ = 0;
};

TEST_F(SoakTest, RandomPlayerOverEverySceneKeepsTheRoomSoundAndTheHeapFlat) {
    const int budget = setting("DH_SOAK_FRAMES", 1500), passes = setting("DH_SOAK_PASSES", 2);
    const auto seed = static_cast<unsigned>(setting("DH_SOAK_SEED", 5));
    random_.seed(seed);
    ASSERT_FALSE(scenes_.empty());

    pass(budget);  // warm-up: every resource a scene loads is in the cache now
    const std::size_t warm = heapOnTheMainMenu();
    for (int i = 0; i < passes; ++i) pass(budget);
    const std::size_t end = heapOnTheMainMenu();
    const double grownMb = (static_cast<double>(end) - static_cast<double>(warm)) / (1 << 20);
    std::printf("soak (seed %u): %ld frames over %zu scenes, %d scene changes, %d room checks (%ld items in all); heap %.1f MB after warm-up, %.1f MB "
                "at the end (%+.2f MB)\n",
                seed, played_, scenes_.size(), sceneChanges_, roomsChecked_, itemsSeen_, static_cast<double>(warm) / (1 << 20),
                static_cast<double>(end) / (1 << 20), grownMb);
    RecordProperty("frames", static_cast<int>(played_));
    EXPECT_LT(grownMb, 4.0) << "the heap grew from " << warm << " to " << end << " bytes";
    EXPECT_GT(roomsChecked_, 0);
}

}  // namespace
