/*
 * Checks that the input wrapper hands on the engine's input while free and answers as if nothing
 * were touched while blocked. A probe component queries the wrapper in its update, as a game
 * controller would, and the tests feed raw input, step a frame and read its snapshot. The later
 * tests follow the current EventDispatcher, which a block disables and a release gives back.
 */
#include "services/input.hpp"

#include <gtest/gtest.h>

#include "platform/engine_fixture.hpp"
#include "platform/ui/event_dispatcher.hpp"

namespace services::testing {
namespace {

using platform::KeyCode;
using platform::Touch;
using platform::TouchPhase;
using platform::Vec2;
using platform::Vec3;
using platform::ui::EventDispatcher;

// What a game controller saw through the wrapper during its update.
struct Seen {
    // Probe::update() fills this struct by position. The four flags share a type, so reordering
    // them here without reordering the queries there would still compile and mix up the answers.
    bool down = false, held = false, up = false, back = false;
    Vec3 pointer;
    int touchCount = 0;
    Touch touch0;
};

// The snapshot is replaced whole on each update, so a test sees the last frame it ran and nothing
// earlier.
class Probe : public platform::Behaviour {
  public:
    void update() override {
        seen = {Input::GetMouseButtonDown(0),
                Input::GetMouseButton(0),
                Input::GetMouseButtonUp(0),
                Input::GetKeyDown(KeyCode::Escape),
                Input::mousePosition(),
                Input::touchCount(),
                Input::GetTouch(0)};
    }
    Seen seen;
};

class InputTest : public platform::testing::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        writeAsset("scenes/screen.json",
                   R"({"objects": [{"name": "ui", "components": [{"type": "EventDispatcher"}]}]})");
        writeAsset("scenes/other.json",
                   R"({"objects": [{"name": "ui2", "components": [{"type": "EventDispatcher"}]}]})");
        // Must come before the first frame, in which the probe already queries the wrapper.
        Input::attach(engine());
        engine().startScene("screen");
        probe_ = &world().createObject("probe").addComponent<Probe>();
        frames(1);
    }
    platform::InputState& in() { return engine().input(); }
    EventDispatcher* dispatcher(const char* object) {
        return world().find(object)->getComponent<EventDispatcher>();
    }
    const Seen& seen() const { return probe_->seen; }

    // The world owns the component. The test that loads another scene does not read the probe
    // afterwards.
    Probe* probe_ = nullptr;
};

TEST_F(InputTest, QueriesPassThroughWhileFreeAndAnswerNothingWhileBlocked) {
    for (const bool blocked : {false, true}) {
        if (blocked)
            Input::TurnOffUserInteraction();
        in().pointerDown({100, 200});
        in().touch(4, {100, 200}, TouchPhase::Began);
        in().keyDown(KeyCode::Escape);
        frames(1);
        EXPECT_EQ(seen().down, !blocked);
        EXPECT_EQ(seen().held, !blocked);
        EXPECT_EQ(seen().back, !blocked);
        const Vec3 at{100, 200, 0};
        EXPECT_EQ(seen().pointer, blocked ? Input::outsite : at);
        EXPECT_EQ(seen().touchCount, blocked ? 0 : 1);
        const Touch finger{4, {100, 200}, {}, 0, 1, TouchPhase::Began};
        EXPECT_EQ(seen().touch0, blocked ? Touch{} : finger);
        // Everything is let go and a frame is run, so that the second pass begins with a new press
        // and not with one still held.
        in().pointerUp({100, 200});
        in().touch(4, {100, 200}, TouchPhase::Ended);
        in().keyUp(KeyCode::Escape);
        frames(1);
    }
    EXPECT_EQ(Input::outsite, (Vec3{-55555, 555555, 55555}));
    EXPECT_EQ(Input::GetTouch(0), Touch{});
}

// The release edge falls in the blocked frame and is not kept for later. A controller that saw the
// press therefore gets no matching release, and after the block just finds the button no longer
// held.
TEST_F(InputTest, APressReleasedDuringTheBlockReportsNoRelease) {
    in().pointerDown({10, 10});
    frames(1);
    EXPECT_TRUE(seen().down);
    Input::TurnOffUserInteraction();
    in().pointerUp({10, 10});
    frames(1);
    EXPECT_FALSE(seen().up);
    Input::TurnOnUserInteraction();
    frames(1);
    EXPECT_FALSE(seen().up);
    EXPECT_FALSE(seen().held);
    EXPECT_EQ(seen().pointer, (Vec3{10, 10, 0}));
}

TEST_F(InputTest, BlockTurnsTheCurrentDispatcherOffAndReleaseBringsItBack) {
    EventDispatcher* ui = dispatcher("ui");
    ASSERT_EQ(EventDispatcher::current(), ui);
    Input::TurnOffUserInteraction();
    EXPECT_TRUE(Input::overRideNeeded());
    EXPECT_EQ(EventDispatcher::current(), nullptr);
    EXPECT_FALSE(ui->isEnabled());
    Input::TurnOnUserInteraction();
    EXPECT_FALSE(Input::overRideNeeded());
    EXPECT_EQ(EventDispatcher::current(), ui);
    EXPECT_TRUE(ui->isEnabled());
}

// The second block finds no current dispatcher, and must not let that replace the one remembered
// by the first. Blocks are not counted: a single release ends both.
TEST_F(InputTest, ARepeatedBlockStillGivesTheDispatcherBack) {
    EventDispatcher* ui = dispatcher("ui");
    Input::TurnOffUserInteraction();
    Input::TurnOffUserInteraction();
    Input::TurnOnUserInteraction();
    EXPECT_EQ(EventDispatcher::current(), ui);
    EXPECT_TRUE(ui->isEnabled());
}

// A release may enable just what a block disabled, or it would revive a dispatcher that its own
// screen had switched off.
TEST_F(InputTest, ReleaseWithoutABlockChangesNothing) {
    EventDispatcher* ui = dispatcher("ui");
    ui->setEnabled(false);  // turned off by its own screen, not by the block
    Input::TurnOnUserInteraction();
    EXPECT_FALSE(ui->isEnabled());
    EXPECT_EQ(EventDispatcher::current(), nullptr);
    EXPECT_FALSE(Input::overRideNeeded());
}

// The dispatcher remembered by the block goes away with its scene, so the release has nothing to
// restore and must leave the new scene's dispatcher as it is.
TEST_F(InputTest, TheDispatcherOfAnUnloadedSceneIsGoneAtRelease) {
    Input::TurnOffUserInteraction();
    world().loadScene("other");
    frames(1);
    EventDispatcher* other = dispatcher("ui2");
    ASSERT_EQ(EventDispatcher::current(), other);  // the new scene's own, never turned off
    Input::TurnOnUserInteraction();
    EXPECT_FALSE(Input::overRideNeeded());
    EXPECT_EQ(EventDispatcher::current(), other);
    EXPECT_TRUE(other->isEnabled());
}

}  // namespace
}  // namespace services::testing
