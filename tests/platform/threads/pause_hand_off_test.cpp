#include "platform/threads/pause_hand_off.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace platform {
namespace {

using namespace std::chrono_literals;

// What the pause step saw: each notification and whether it ran on the main thread.
struct Steps {
    std::thread::id main = std::this_thread::get_id();
    std::vector<std::pair<bool, bool>> ran;  // (paused, on the main thread)
    std::atomic<int> count = 0;
    std::function<void(bool)> step() {
        return [this](bool paused) {
            ran.emplace_back(paused, std::this_thread::get_id() == main);
            ++count;
        };
    }
};

TEST(PauseHandOff, OnTheMainThreadTheStepRunsAtOnce) {
    Steps steps;
    PauseHandOff handOff(steps.step());
    EXPECT_TRUE(handOff.notify(true));
    EXPECT_TRUE(handOff.notify(false));
    EXPECT_EQ(steps.ran, (std::vector<std::pair<bool, bool>>{{true, true}, {false, true}}));
}

TEST(PauseHandOff, APauseFromAnotherThreadWaitsForTheMainThreadsStep) {
    Steps steps;
    PauseHandOff handOff(steps.step());
    std::atomic<bool> returned = false, ranBeforeReturn = false;
    std::thread system([&] {
        ranBeforeReturn = handOff.notify(true) && steps.count == 1;
        returned = true;
    });
    // The main thread's frames: the step runs in one of them, and only then the notification returns.
    while (!returned) {
        handOff.runPending();
        std::this_thread::sleep_for(1ms);
    }
    system.join();
    EXPECT_TRUE(ranBeforeReturn);
    EXPECT_EQ(steps.ran, (std::vector<std::pair<bool, bool>>{{true, true}}));
}

TEST(PauseHandOff, AMainThreadThatCannotComeBoundsTheWaitAndStillRunsTheStep) {
    Steps steps;
    PauseHandOff handOff(steps.step(), 50ms);
    const auto start = std::chrono::steady_clock::now();
    bool ran = true;
    std::thread system([&] { ran = handOff.notify(true); });
    system.join();
    EXPECT_FALSE(ran);
    EXPECT_GE(std::chrono::steady_clock::now() - start, 50ms);
    EXPECT_EQ(steps.count, 0);
    // The next frame runs it, on the main thread.
    handOff.runPending();
    EXPECT_EQ(steps.ran, (std::vector<std::pair<bool, bool>>{{true, true}}));
}

TEST(PauseHandOff, AResumeDoesNotWaitAndStepsKeepTheirOrder) {
    Steps steps;
    PauseHandOff handOff(steps.step(), 20ms);
    std::thread system([&] {
        handOff.notify(true);   // times out: nobody runs frames yet
        handOff.notify(false);  // returns at once
    });
    system.join();
    EXPECT_EQ(steps.count, 0);
    // A pause on the main thread after them runs after them.
    handOff.notify(true);
    EXPECT_EQ(steps.ran, (std::vector<std::pair<bool, bool>>{{true, true}, {false, true}, {true, true}}));
}

}  // namespace
}  // namespace platform
