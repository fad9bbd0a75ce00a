/*
 * Plays the daily reward through whole game starts: each test sets a clock, opens the main menu
 * and checks whether the panel shows, what the stored record says and which dolls are unlocked.
 * Data goes in through a planted record or an earlier start, and comes back out by reading the
 * preferences file afresh and deciphering it, so the checks see what reached the disk. The run's
 * own state is static and outlives an engine, so a new run has to reset it by hand, while
 * returning to the menu by loading the scene keeps it. The order is therefore plant, start, then
 * look.
 */
#include "rewards/daily_rewards.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "catalogue/menu_items.hpp"
#include "platform/files/preferences.hpp"
#include "platform/images/sprite.hpp"
#include "platform/scene/game_object.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image_widget.hpp"
#include "platform/ui/rect_transform.hpp"
#include "rewards/crypto.hpp"
#include "rewards/record_secret.hpp"
#include "rewards/reward_field.hpp"
#include "rewards/reward_record.hpp"
#include "room/furniture.hpp"
#include "room/interfejs.hpp"
#include "services/run_state.hpp"
#include "shell/game_fixture.hpp"

namespace rewards {
namespace {

using std::chrono::day;
using std::chrono::month;
using std::chrono::year;
using std::chrono::year_month_day;

// What a refusal's log line begins with; the cause follows it directly, so a test can cut this off
// and compare the rest.
constexpr const char* kPrefix = "DailyRewards: record \"data\" refused: ";

/// The game's main menu, started on a given day as the command line starts it: each start is a new run
/// on the same data folder.
class DailyRewardsTest : public shell::testing::GameFixture {
  protected:
    // These statics belong to the process, not to the engine, so without this the next test would
    // begin with the values this one left.
    void TearDown() override {
        GameFixture::TearDown();
        services::RunState::nagrada = 1;
        catalogue::MenuItems::ReturnDollImage();
    }

    /// A new run on day `iso`, straight into the main menu, and its first two frames.
    void start(const char* iso) {
        // The old engine goes first, so that two runs never share the data folder or the statics
        // reset below.
        engine_.reset();
        services::RunState::nagrada = 1;
        services::RunState::bEnabled.reset();
        // Leaves only this start's lines in the log; the damaged-record test counts on that when
        // it expects exactly one refusal.
        platform::Log::clear();
        open(Native::record);
        // The clock must stand before the scene starts, because the grant is decided within the
        // first frames. The text has to be a valid ISO date and time, as the parsed result is used
        // unchecked.
        engine_->clock().set(*platform::LocalDateTime::parseIso(iso), 0);
        engine_->startScene(game::prepareFirstScene(*engine_, {"meni", std::nullopt}));
        frames(2);
    }
    // Looked up on each call instead of being kept, since a start or a scene load replaces the
    // menu.
    shell::GlavniMeni& menu() { return *world().find("Main Camera")->getComponent<shell::GlavniMeni>(); }

    std::filesystem::path prefsFile() const { return dir_ / "data" / "preferences.json"; }
    /// The stored value of "data" as the file on disk holds it, read by a store of its own.
    std::string stored() const { return platform::Preferences(prefsFile()).getString(RewardRecord::kKey); }
    std::string record() const { return Crypto::DecryptStringAES(stored(), kRecordPassphrase); }
    /// Plants a plain record (enciphered) or a raw stored value before a start.
    void plant(const std::string& plain) { plantStored(Crypto::EncryptStringAES(plain, kRecordPassphrase)); }
    // Call it before start(), so that the new run reads the planted value. A failed ASSERT in here
    // leaves only this helper; the calling test goes on.
    void plantStored(const std::string& value) {
        std::filesystem::create_directories(prefsFile().parent_path());
        platform::Preferences prefs(prefsFile());
        prefs.setString(RewardRecord::kKey, value);
        ASSERT_TRUE(prefs.save());
    }

    /// The sprite names on "imgNewDoll2" to "imgNewDoll6".
    std::vector<std::string> pictures() {
        std::vector<std::string> names;
        for (int i = 2; i <= 6; ++i) {
            auto* image =
                world().find("imgNewDoll" + std::to_string(i))->getComponent<platform::ui::ImageWidget>();
            const std::string& path = image->sprite->path();
            // Keeps what follows the last slash. Without a slash rfind gives npos, and npos + 1
            // wraps to 0, so the whole path is kept.
            names.push_back(path.substr(path.rfind('/') + 1));
        }
        return names;
    }
    // Both conditions count: while the panel closes the flag is still true, so the flag alone
    // would not tell an open panel from a closing one.
    bool panelOpen() {
        return menu().bMenuDailyRewards && menu().MenuDailyRewards->anchoredPosition == platform::Vec2{0, 0};
    }
    bool locked(const std::string& key) { return catalogue::MenuItems::mitd().get(key)->Locked; }
};

year_month_day ymd(int y, unsigned m, unsigned d) {
    return year_month_day{year(y), month(m), day(d)};
}

// The clock runs past the last day the record can hold: the last day still grants its doll, the grant is
// written with a date every later start still reads, and the days after it, all held as that last day,
// grant nothing more however often the menu comes back.
TEST_F(DailyRewardsTest, PastTheLastDayOfTheCalendarNothingMoreIsGranted) {
    // One second before midnight, so that the two-second wait below crosses into the next day.
    // That wait also outlasts the panel's closing.
    start("9999-12-30T23:59:59");
    ASSERT_TRUE(panelOpen());
    click("btnCollect");
    wait(2);  // midnight: the last day
    // Back to the menu within the same run: unlike start(), this leaves nagrada as it is.
    world().loadScene("meni");
    frames(2);
    EXPECT_TRUE(panelOpen()) << "a later day";
    EXPECT_EQ(services::RunState::nagrada, 2);
    click("btnCollect");
    start("9999-12-31T23:59:59");
    wait(2);  // midnight: the year 10000
    for (int back = 0; back < 3; ++back) {
        world().loadScene("meni");
        frames(2);
        EXPECT_FALSE(panelOpen()) << "return " << back;
    }
    // The last start set this back to 1, so the 2 was restored during that run, and none of the
    // three returns raised it.
    EXPECT_EQ(services::RunState::nagrada, 2);
    RewardField field;
    ASSERT_NO_THROW(field = RewardField::parse(record())) << record();
    EXPECT_EQ(field.date, ymd(9999, 12, 31));
    EXPECT_EQ(field.step, 2);
    // The line a start would log had the year 10000 been written into the record.
    EXPECT_FALSE(platform::Log::contains(std::string(kPrefix) + "the date 10000_1_1 is not on the calendar"));
}

TEST_F(DailyRewardsTest, SevenDaysOneDollADayThenNothing) {
    // One row is one start on the data the rows above left behind, so their order matters. Step
    // and nagrada are separate because they part at the end: from 16 March the record stays at
    // step 6 while nagrada goes to 7, past the last doll.
    struct Day {
        const char* clock;
        bool granted;
        year_month_day date;  // of the record afterwards
        int step;             // of the record afterwards
        int nagrada;
        std::vector<std::string> pictures;  // when granted
    };
    // The pictures while no doll from 2 to 6 is won. Each doll up to the current step shows its
    // "A" sprite instead: step 3 gives A2, A3, D4, D5, D6.
    const std::vector<std::string> none{"D2", "D3", "D4", "D5", "D6"};
    // The first run, the same day again, the next day, ten days later, then day by day to the end.
    const Day days[] = {
        {"2026-03-01T09:00:00", true, ymd(2026, 3, 1), 1, 1, none},
        {"2026-03-01T23:59:59", false, ymd(2026, 3, 1), 1, 1, {}},
        {"2026-03-02T00:00:00", true, ymd(2026, 3, 2), 2, 2, {"A2", "D3", "D4", "D5", "D6"}},
        {"2026-03-12T08:00:00", true, ymd(2026, 3, 12), 3, 3, {"A2", "A3", "D4", "D5", "D6"}},
        {"2026-03-13T08:00:00", true, ymd(2026, 3, 13), 4, 4, {"A2", "A3", "A4", "D5", "D6"}},
        {"2026-03-14T08:00:00", true, ymd(2026, 3, 14), 5, 5, {"A2", "A3", "A4", "A5", "D6"}},
        {"2026-03-15T08:00:00", true, ymd(2026, 3, 15), 6, 6, {"A2", "A3", "A4", "A5", "A6"}},
        {"2026-03-16T08:00:00", false, ymd(2026, 3, 15), 6, 7, {}},
        {"2027-01-01T08:00:00", false, ymd(2026, 3, 15), 6, 7, {}},
    };
    for (const Day& d : days) {
        SCOPED_TRACE(d.clock);
        // Compared only on rows without a grant, where the stored text must come through the start
        // unchanged.
        const std::string before = stored();
        start(d.clock);
        EXPECT_EQ(panelOpen(), d.granted);
        // The gate is open exactly when no panel was shown; a granted day holds it shut until the
        // panel has closed.
        EXPECT_EQ(services::RunState::bEnabled.isOpen(), !d.granted);
        // Read back from the file at once: a grant is saved before anything else happens.
        const std::string plain = record();
        const RewardField field = RewardField::parse(plain);
        EXPECT_EQ(field.date, d.date);
        EXPECT_EQ(field.step, d.step);
        EXPECT_EQ(field.rest, "");
        // Compares the whole text as well as the parsed parts, which pins the exact form: step 3
        // on 12 March is "DailyRewards:2026_3_12_3@", without leading zeros.
        EXPECT_EQ(plain, RewardField::text(d.date, d.step));
        EXPECT_EQ(services::RunState::nagrada, d.nagrada);
        if (d.granted)
            EXPECT_EQ(pictures(), d.pictures);
        else
            EXPECT_EQ(stored(), before) << "nothing is written";
        // The dolls won so far are free in the catalogue, the others locked.
        catalogue::MenuItems items;
        // At step 3, dolls 2 and 3 are free and 4 to 6 are locked; at step 1 all five are locked.
        for (int n = 2; n <= 6; ++n) EXPECT_EQ(locked("M01_0" + std::to_string(n)), d.step < n) << n;
    }
}

TEST_F(DailyRewardsTest, ADateBeforeTheStoredOneGrantsNothingUntilALaterDay) {
    // The field is year, month, day and step joined by underscores and closed by "@".
    plant("DailyRewards:2026_3_10_2@");
    const std::string planted = stored();
    // One day before the stored date and the stored date itself: only a strictly later day grants.
    for (const char* clock : {"2026-03-05T12:00:00", "2026-03-10T12:00:00"}) {
        start(clock);
        EXPECT_FALSE(panelOpen()) << clock;
        EXPECT_EQ(stored(), planted) << clock;
        EXPECT_TRUE(platform::Log::contains("2026_3_10_2"));
    }
    start("2026-03-11T12:00:00");
    EXPECT_TRUE(panelOpen());
    EXPECT_EQ(record(), "DailyRewards:2026_3_11_3@");
}

TEST_F(DailyRewardsTest, OtherTextInTheRecordFollowsTheField) {
    // A record without a reward field is not damaged: it counts as a first run, and its text moves
    // behind the new field.
    plant("music=on");
    start("2026-03-01T10:00:00");
    EXPECT_TRUE(panelOpen());
    EXPECT_EQ(record(), "DailyRewards:2026_3_1_1@music=on");
    start("2026-03-02T10:00:00");
    const RewardField field = RewardField::parse(record());
    EXPECT_EQ(field.date, ymd(2026, 3, 2));
    EXPECT_EQ(field.step, 2);
    EXPECT_EQ(field.rest, "music=on");
}

// With the record gone the menu grants again as on a first run, but takes the step from nagrada,
// which is 4 here, and so writes step 4 instead of 1.
TEST_F(DailyRewardsTest, ARecordDeletedDuringTheRunKeepsTheStepOfTheRun) {
    plant("DailyRewards:2026_3_1_3@");
    start("2026-03-02T10:00:00");
    EXPECT_EQ(services::RunState::nagrada, 4);
    ASSERT_TRUE(world().invoke("Main Camera", "HelpTest", "DeleteAllPrefs"));
    // A separate store reads the file, which shows that the deletion has already reached the disk.
    EXPECT_FALSE(platform::Preferences(dir_ / "data" / "preferences.json").hasKey(RewardRecord::kKey));
    // A start() here would set nagrada back to 1 and lose the step under test.
    world().loadScene("meni");
    frames(2);
    EXPECT_TRUE(panelOpen());
    EXPECT_EQ(record(), "DailyRewards:2026_3_2_4@");
    EXPECT_EQ(pictures(), (std::vector<std::string>{"A2", "A3", "A4", "D5", "D6"}));
}

TEST_F(DailyRewardsTest, DamagedRecordsAreRefusedWithOneLineAndLeftAsTheyWere) {
    struct Case {
        std::string value;  // stored as it stands
        const char* cause;
    };
    // Enciphers with the right passphrase, so that these cases get past deciphering and fail on
    // the field itself.
    auto sealed = [](const char* plain) { return Crypto::EncryptStringAES(plain, kRecordPassphrase); };
    const Case cases[] = {
        {"not a record!", "the record "},
        {Crypto::EncryptStringAES("DailyRewards:2026_3_1_2@", "other"), "the record does not decipher"},
        {sealed("DailyRewards:2026_3_1_2"), "the reward field has no \"@\""},
        {sealed("DailyRewards:2026_3_1@"), "the reward field \"2026_3_1\" has 3 parts"},
        {sealed("DailyRewards:2026_x_1_2@"), "\"x\" is not a number"},
        {sealed("DailyRewards:2024_2_30_2@"), "the date 2024_2_30 is not on the calendar"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cause);
        // Stored raw, so that the check below can compare the very same text.
        plantStored(c.value);
        start("2026-03-02T10:00:00");
        EXPECT_FALSE(panelOpen());
        EXPECT_TRUE(services::RunState::bEnabled);
        EXPECT_EQ(stored(), c.value);
        // Still the value start() set: nothing is taken from a refused record, not even a step
        // that could be read.
        EXPECT_EQ(services::RunState::nagrada, 1);
        std::vector<std::string> refusals;
        for (const std::string& line : platform::Log::lines())
            if (line.starts_with(kPrefix))
                refusals.push_back(line.substr(std::string(kPrefix).size()));
        // An ASSERT, because the next line reads the first element.
        ASSERT_EQ(refusals.size(), 1u);
        // A match at position 0 means the refusal begins with the cause; the wording after it is
        // left open.
        EXPECT_EQ(refusals[0].rfind(c.cause, 0), 0u) << refusals[0];
    }
}

TEST_F(DailyRewardsTest, TestAidMovesTheGrantBackByTheStep) {
    plant("DailyRewards:2026_3_10_2@keep");
    start("2026-03-10T10:00:00");
    EXPECT_FALSE(panelOpen());
    ASSERT_TRUE(world().invoke("Main Camera", "DailyRewards", "Test"));
    EXPECT_TRUE(platform::Log::contains("DAN03/08/2026"));
    // The date goes back by as many days as the step: 10 March less 2 is 8 March. The step and the
    // text after the field stay.
    EXPECT_EQ(record(), "DailyRewards:2026_3_8_2@keep");
    // Still 10 March, but now later than the stored 8 March, so the same day grants step 3.
    start("2026-03-10T10:05:00");
    EXPECT_TRUE(panelOpen());
    EXPECT_EQ(record(), "DailyRewards:2026_3_10_3@keep");
}

TEST_F(DailyRewardsTest, AllFinishedAidEndsTheSeries) {
    start("2026-03-10T10:00:00");
    ASSERT_TRUE(world().invoke("Main Camera", "HelpTest", "DailyRewardAllFinished"));
    EXPECT_TRUE(platform::Log::contains("!!! DailyRewardsAll !!!"));
    const std::string finished = stored();
    // The start above had already granted step 1; the aid replaces it with step 7, one past the
    // last doll. The field stands twice in the text, and the next start still reads it without a
    // refusal.
    EXPECT_EQ(record(), "DailyRewards:2026_3_10_7@DailyRewards:2026_3_10_7@");
    start("2026-03-11T10:00:00");
    EXPECT_FALSE(panelOpen());
    // A later day makes the stored 7 into 8, beyond the last doll, so no panel opens and nothing
    // is written.
    EXPECT_EQ(services::RunState::nagrada, 8);
    EXPECT_EQ(stored(), finished);
}

TEST_F(DailyRewardsTest, CollectAndTheBackKeyCloseThePanelAndTheGateWaitsForIt) {
    for (const bool byBackKey : {false, true}) {
        SCOPED_TRACE(byBackKey ? "back key" : "collect");
        // The engine has to be gone before its data folder is removed. The second pass then begins
        // as a first run again and is granted its panel.
        engine_.reset();
        std::filesystem::remove_all(dir_ / "data");
        start("2026-03-01T10:00:00");
        ASSERT_TRUE(panelOpen());
        click("btnPlay");
        EXPECT_EQ(scene(), "meni") << "the sprite buttons are dead while the panel is open";
        if (byBackKey)
            backKey();
        else
            click("btnCollect");
        wait(0.4);  // closing
        // Closing takes more than 0.4 and at most 0.6 seconds; until it ends, the flag stays set
        // and the gate shut.
        EXPECT_TRUE(menu().bMenuDailyRewards);
        EXPECT_FALSE(services::RunState::bEnabled);
        // With the panel open, the back key closes it and does not quit the game.
        EXPECT_FALSE(engine_->quitRequested());
        click("btnPlay");
        EXPECT_EQ(scene(), "meni") << "and while it closes";
        wait(0.2);
        EXPECT_FALSE(menu().bMenuDailyRewards);
        EXPECT_EQ(menu().MenuDailyRewards->anchoredPosition, menu().hidePos);
        EXPECT_TRUE(services::RunState::bEnabled);
        click("btnPlay");
        frames(1);
        EXPECT_EQ(scene(), "room_select");
    }
}

TEST_F(DailyRewardsTest, EachDollCanBePlacedInARoomTheDayItIsWon) {
    // The first day grants step 1, which unlocks none of the dolls 2 to 6, so from here on the day
    // of the month equals the step.
    start("2026-03-01T10:00:00");
    for (int step = 2; step <= 6; ++step) {
        SCOPED_TRACE(step);
        start(("2026-03-0" + std::to_string(step) + "T10:00:00").c_str());
        ASSERT_TRUE(panelOpen());
        click("btnCollect");
        // The day's doll is usable in every room, the dolls still to come stay dimmed and make nothing.
        const std::string won = "M01_0" + std::to_string(step);
        for (int room = 1; room <= 4; ++room) {
            SCOPED_TRACE(room);
            // Set before the scene loads, as the room scene opens whichever room is selected.
            services::RunState::SelectedRoom = room;
            world().loadScene("igra");
            frames(2);
            auto& ui = *world().find("Main Camera")->getComponent<room::Interfejs>();
            auto& furniture = *world().find("Main Camera")->getComponent<room::Furniture>();
            ui.btnGroupSelected("b1");
            for (int n = 2; n <= 6; ++n) {
                const std::string key = "M01_0" + std::to_string(n);
                EXPECT_EQ(world().find(key)->getComponent<platform::ui::ImageWidget>()->color,
                          n <= step ? platform::Color::white() : room::Interfejs::kLockedTint)
                    << key;
            }
            // Doll 6 is the last, so on that day there is no later one to try.
            if (step < 6) {
                world()
                    .find("M01_0" + std::to_string(step + 1))
                    ->getComponent<platform::ui::Button>()
                    ->click();
                EXPECT_TRUE(furniture.furnitureList.empty());
            }
            world().find(won)->getComponent<platform::ui::Button>()->click();
            // Exactly one: the locked doll's click added nothing, and nothing placed in this room
            // on an earlier day has come back.
            EXPECT_EQ(furniture.furnitureList.size(), 1u);
        }
    }
}

}  // namespace
}  // namespace rewards
