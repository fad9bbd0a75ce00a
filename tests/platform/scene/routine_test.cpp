/*
 * Checks when coroutine routines resume, counted in frames, and when they end. A Recorder's
 * routine notes the engine's frame count at each step; the tests start it, advance the engine with
 * frames(), and compare the marks with the frames they expect. World's list of routines shows
 * whether a finished or orphaned routine has been dropped.
 */
#include "platform/scene/routine.hpp"

#include <vector>

#include "platform/engine_fixture.hpp"

namespace platform {
namespace {

// Records the frame in which each step of its routine ran.
class Recorder : public Behaviour {
public:
    std::vector<std::uint64_t> marks;
    double wait = 0.1;

    // Leaves one mark before the wait and one after, so their difference is the length of the wait
    // in frames.
    Routine waitOnce() {
        marks.push_back(engine().time().frameCount());
        co_await WaitSeconds{wait};
        marks.push_back(engine().time().frameCount());
    }
    // After the nth mark the routine still waits once more, so it finishes one frame after its
    // last mark.
    Routine everyFrame(int n) {
        for (int i = 0; i < n; ++i) {
            marks.push_back(engine().time().frameCount());
            co_await NextFrame{};
        }
    }
};

using RoutineTest = testing::EngineFixture;

TEST_F(RoutineTest, WaitResumesInTheFirstFrameThatCompletesTheWait) {
    // dt, wait -> frames after the starting frame in which the routine resumes
    struct Case {
        float dt;
        double wait;
        std::uint64_t framesLater;
    };
    // 0.02f is slightly less than 0.02, so five steps add up to just under 0.1 and must still
    // complete the wait. With 0.03, three steps give 0.09, so the fourth is needed. A wait of zero
    // still takes one frame.
    for (const Case c : {Case{0.02f, 0.1, 5}, Case{0.02f, 0.2, 10}, Case{1.0f / 60, 0.1, 6}, Case{0.03f, 0.1, 4},
                         Case{0.02f, 0.0, 1}, Case{0.5f, 0.1, 1}}) {
        GameObject& o = world().createObject("recorder");
        auto& r = o.addComponent<Recorder>();
        r.wait = c.wait;
        frames(1, c.dt);
        const std::uint64_t start = engine().time().frameCount();
        r.startRoutine(r.waitOnce());
        ASSERT_EQ(r.marks.size(), 1u) << "a routine runs at once up to its first wait";
        // Two spare frames let a late resume show up as a wrong number instead of a missing mark.
        frames(static_cast<int>(c.framesLater) + 2, c.dt);
        ASSERT_EQ(r.marks.size(), 2u);
        EXPECT_EQ(r.marks[1] - start, c.framesLater) << "dt " << c.dt << " wait " << c.wait;
        world().destroy(o);
        // Destruction takes effect at the end of a frame, so this one clears the recorder before
        // the next case.
        frames(1, c.dt);
    }
}

TEST_F(RoutineTest, ARestCountsTowardsAWaitButNotAsAFramesDuration) {
    auto& r = world().createObject("recorder").addComponent<Recorder>();
    r.wait = 2;
    frames(1);
    r.startRoutine(r.waitOnce());
    const std::uint64_t start = engine().time().frameCount();
    engine().rested(2);
    frames(1);
    ASSERT_EQ(r.marks.size(), 2u) << "the wait was over before the frame";
    EXPECT_EQ(r.marks[1], start + 1);
    EXPECT_FLOAT_EQ(engine().time().deltaTime(), 1.0f / 60)
        << "the frame after the rest steps by its own time";
    // One frame before the rest, the 2 seconds of rest, and one frame after it.
    EXPECT_NEAR(engine().time().time(), 2 + 2.0 / 60, 1e-6);
}

TEST_F(RoutineTest, NextFrameResumesEachFrame) {
    auto& r = world().createObject("recorder").addComponent<Recorder>();
    frames(1);
    r.startRoutine(r.everyFrame(3));
    frames(5);
    // The first mark is made at once, in frame 1, before any of the five frames run.
    EXPECT_EQ(r.marks, (std::vector<std::uint64_t>{1, 2, 3}));
    EXPECT_EQ(world().routines().size(), 0u);
}

TEST_F(RoutineTest, RoutineEndsWithItsObject) {
    GameObject& o = world().createObject("recorder");
    auto& r = o.addComponent<Recorder>();
    // A hundred steps outlast the three frames run here, so an empty list can only come from the
    // destruction.
    r.startRoutine(r.everyFrame(100));
    frames(2);
    world().destroy(o);
    frames(1);
    EXPECT_EQ(world().routines().size(), 0u);
}

TEST_F(RoutineTest, StopAllRoutinesEndsOnlyThatBehavioursRoutines) {
    GameObject& o = world().createObject("two");
    auto& a = o.addComponent<Recorder>();
    auto& b = o.addComponent<Recorder>();
    a.startRoutine(a.everyFrame(100));
    b.startRoutine(b.everyFrame(100));
    a.stopAllRoutines();
    frames(3);
    // The single mark comes from startRoutine itself; b adds three more, one for each frame.
    EXPECT_EQ(a.marks.size(), 1u);
    EXPECT_EQ(b.marks.size(), 4u);
}

}  // namespace
}  // namespace platform
