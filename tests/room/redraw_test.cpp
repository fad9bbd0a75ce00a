// A window draws a frame only when something on it changed, and the loop waits while nothing will.

#include <cmath>

#include "platform/scene/camera.hpp"
#include "platform/scene/routine.hpp"
#include "platform/ui/animator.hpp"
#include "platform/ui/rect_transform.hpp"
#include "room/igra_fixture.hpp"

namespace room {
namespace {

// Moves its object a little when a routine's wait ends or when told to by a message.
class Nudge : public platform::Behaviour {
  public:
    void awake() override {
        bind("Nudge", [this] { nudge(); });
    }
    void later(double seconds) { startRoutine(after(seconds)); }
    void nudge() { gameObject().setPosition(gameObject().position() + platform::Vec3{0.5f, 0, 0}); }

  private:
    platform::Routine after(double seconds) {
        co_await platform::WaitSeconds{seconds};
        nudge();
    }
};

class RedrawTest : public testing::IgraFixture {
  protected:
    void SetUp() override {
        drawFrames_ = true;
        IgraFixture::SetUp();
        frames(300);  // the start's own movement (the item strip scrolling in) is over
    }
    // Frames presented while `n` frames run.
    std::uint64_t drawnIn(int n) {
        const auto before = engine_->framesPresented();
        frames(n);
        return engine_->framesPresented() - before;
    }
    bool resting() { return std::isinf(engine_->secondsUntilChange()); }
    platform::Vec2 onScreen(const platform::GameObject& o) {
        const platform::Vec3 p = platform::Camera::main(world())->worldToScreenPoint(o.position());
        return {p.x, p.y};
    }
};

TEST_F(RedrawTest, AnIdleRoomDrawsNothingAndWaits) {
    EXPECT_EQ(drawnIn(120), 0u);
    EXPECT_TRUE(resting());
    engine_->redraw();
    EXPECT_EQ(drawnIn(5), 1u) << "asked to (an uncovered window): drawn once";
    engine_->setVisible(false);
    ui().btnGroupSelected("b2");
    EXPECT_EQ(drawnIn(30), 0u) << "hidden: nothing is drawn";
    engine_->setVisible(true);
    EXPECT_GE(drawnIn(1), 1u) << "seen again: drawn at once";
}

TEST_F(RedrawTest, ATweenDrawsEachFrameWhileItPlays) {
    // The delete area's flash: 0.37 s.
    world().find("collDELETE")->getComponent<platform::ui::Animator>()->setTrigger("tDelete");
    frames(1);
    EXPECT_EQ(engine_->secondsUntilChange(), 0);
    EXPECT_GE(drawnIn(15), 15u);
    frames(300);
    EXPECT_EQ(drawnIn(60), 0u);
    EXPECT_TRUE(resting());
}

TEST_F(RedrawTest, ADraggedAndSettlingItemDrawsUntilItRests) {
    ui().btnGroupSelected("b2");
    frames(300);
    button("M02_01").click();  // a bed: it falls to the floor
    frames(1);
    ASSERT_EQ(furniture().furnitureList.size(), 1u);
    platform::GameObject& item = *furniture().furnitureList.front()->Item.get();
    const platform::Vec2 from = onScreen(item);
    engine_->input().pointerDown(from);
    frames(1);
    EXPECT_EQ(drawnIn(10), 0u) << "held still, nothing changes";
    for (int i = 1; i <= 10; ++i) {
        engine_->input().pointerMove(
            {from.x + 20.0f * static_cast<float>(i), from.y - 2.0f * static_cast<float>(i)});
        EXPECT_EQ(drawnIn(1), 1u) << "dragged, step " << i;
    }
    engine_->input().pointerUp({from.x + 200, from.y - 20});
    frames(600);
    EXPECT_EQ(drawnIn(60), 0u) << "at rest again";

    // Let go over the floor, as the drag controller does: it falls, drawn as it goes.
    ASSERT_TRUE(furniture().CreateItem("M03_01", 3, {0, 3, 0}));
    RoomItem& lamp = *furniture().furnitureList.back();
    lamp.Item.get()->setLayer(Furniture::kReleasedLayer);
    furniture().DropItem(lamp.ID, *lamp.Item.get());
    EXPECT_GE(drawnIn(60), 5u);
    frames(600);
    EXPECT_EQ(drawnIn(60), 0u);
}

TEST_F(RedrawTest, ARoutineWakesTheLoopAtItsTimeAndAMessageAtOnce) {
    ui().btnGroupSelected("b3");
    frames(300);
    button("M03_02").click();
    frames(600);
    ASSERT_EQ(furniture().furnitureList.size(), 1u);
    platform::GameObject& item = *furniture().furnitureList.front()->Item.get();
    auto& nudge = item.addComponent<Nudge>();
    frames(5);
    ASSERT_TRUE(resting());
    nudge.later(0.5);
    EXPECT_NEAR(engine_->secondsUntilChange(), 0.5, 1e-3) << "the loop may wait half a second";
    EXPECT_EQ(drawnIn(29), 0u);
    EXPECT_EQ(drawnIn(5), 1u) << "the routine moved the item";
    EXPECT_TRUE(resting());

    engine_->native().post({"Nudge", "", item.name()});
    EXPECT_EQ(engine_->secondsUntilChange(), 0) << "a message waits for no one";
    EXPECT_EQ(drawnIn(5), 1u);
    EXPECT_TRUE(resting());
}

}  // namespace
}  // namespace room
