#include "platform/run/way_out.hpp"

#include <cerrno>
#include <new>
#include <string>
#include <system_error>
#include <vector>

#include "platform/engine_fixture.hpp"
#include "platform/fake_audio.hpp"

namespace platform::testing {
namespace {

std::vector<std::string> steps;

// Stands for the room editor: its save is the pause notification.
class Room : public Behaviour {
  public:
    bool fails = false;
    void onApplicationPause(bool paused) override {
        if (!paused)
            return;
        steps.push_back("room saved");
        if (fails)
            throw std::bad_alloc();
    }
};

// A device that breaks its word and fails to close.
class FailingAudio : public FakeAudio {
  public:
    void closeInBackground() override {
        steps.push_back("sound closed");
        throw std::system_error(EAGAIN, std::generic_category(), "cannot start a thread");
    }
};

class WayOutTest : public EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        steps.clear();
        engine().setAudio(std::make_unique<FailingAudio>());
        room_ = &world().createObject("room").addComponent<Room>();
        engine().prefs().setInt("MusicEnabled", 1);
    }
    Room* room_ = nullptr;
};

// A step that fails is logged and the rest still run: the saves above all.
TEST_F(WayOutTest, SavesComeFirstAndEveryStepRuns) {
    for (const bool roomFails : {false, true}) {
        steps.clear();
        std::filesystem::remove(engine().prefs().file());
        room_->fails = roomFails;
        Log::clear();
        EXPECT_EQ(leaveGame(engine()),
                  roomFails ? std::vector<std::string>{"the room"} : std::vector<std::string>{});
        EXPECT_EQ(steps, (std::vector<std::string>{"sound closed", "room saved"})) << roomFails;
        EXPECT_TRUE(std::filesystem::exists(engine().prefs().file()))
            << "the preferences saved, " << roomFails;
        EXPECT_TRUE(Log::contains("On the way out, cannot close the sound: cannot start a thread: " +
                                  std::system_error(EAGAIN, std::generic_category()).code().message()))
            << Log::lines().back();
        EXPECT_EQ(Log::contains("On the way out, cannot save the room: std::bad_alloc"), roomFails);
    }
}

// One behaviour whose pause fails keeps none of the others from theirs, before it or after it.
TEST_F(WayOutTest, AFailedPauseLeavesTheOthersTheirs) {
    world().createObject("second room").addComponent<Room>();
    for (const bool firstFails : {true, false}) {
        steps.clear();
        room_->fails = firstFails;
        world().find("second room")->getComponent<Room>()->fails = !firstFails;
        EXPECT_EQ(leaveGame(engine()), std::vector<std::string>{"the room"});
        EXPECT_EQ(steps, (std::vector<std::string>{"sound closed", "room saved", "room saved"}))
            << firstFails;
    }
}

// The saves that failed are named, for the exit status; failures from before the way out do not count.
TEST_F(WayOutTest, SavesThatFailAreNamed) {
    engine().saveFailed("the room (rd1.dat)");
    EXPECT_TRUE(leaveGame(engine()).empty());
    std::filesystem::remove(engine().prefs().file());
    std::filesystem::create_directories(engine().prefs().file() / "in-the-way");
    EXPECT_EQ(leaveGame(engine()), std::vector<std::string>{"the preferences"});
}

}  // namespace
}  // namespace platform::testing
