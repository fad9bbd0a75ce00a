/*
 * Drives the room's undo and redo through the on-screen buttons and keyboard chords, then checks
 * the item list, the history and the look of the two buttons. Items are placed by menu clicks and
 * need frames to come to rest; an undo asked for before that is held back, so most checks come
 * after settle(). Presses are likewise followed by frames before their effect is checked.
 */
#include "room/undo_redo.hpp"

#include <gtest/gtest.h>

#include <initializer_list>

#include "igra_fixture.hpp"
#include "platform/input/input_state.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/rect_transform.hpp"
#include "room/furniture.hpp"

namespace room {
namespace {

using platform::KeyCode;

class UndoRedoTest : public testing::IgraFixture {
  protected:
    UndoRedo& undoRedo() { return *world().find("Main Camera")->getComponent<UndoRedo>(); }
    // Ends back at the groups, so that calls can follow one another.
    void place(const char* key) {
        button("btnGroup3").click();
        button(key).click();
        button("btnGroups").click();
    }
    // A fixed count of frames, not a wait on bMove: an item needing more than 120 would still be
    // moving when the checks run.
    void settle() { frames(120); }
    /// The keys go down together for one frame.
    void keys(std::initializer_list<KeyCode> chord) {
        for (KeyCode k : chord) engine_->input().keyDown(k);
        frames(1);
        // The release gets a frame of its own, so the next chord starts with no key held over from
        // this one.
        for (KeyCode k : chord) engine_->input().keyUp(k);
        frames(1);
    }
    enum class Look { off, dimmed, on };
    Look look(const char* name) {
        const auto& b = button(name);
        if (!b.interactable)
            return Look::off;
        // Dimmed is a button that still takes presses but wears its disabled colour, so
        // interactable has to be tested first.
        return b.normalColor == b.disabledColor ? Look::dimmed : Look::on;
    }
    std::size_t items() { return furniture().furnitureList.size(); }
};

TEST_F(UndoRedoTest, ButtonsDimWhenThereIsNothingToUndoOrRedoAndWhileItemsSettle) {
    EXPECT_EQ(look("btnUndo"), Look::off);
    EXPECT_EQ(look("btnRedo"), Look::off);
    place("M03_01");
    frames(1);
    // Falling: the undo waits for it, so it takes presses but looks dimmed.
    EXPECT_EQ(look("btnUndo"), Look::dimmed);
    EXPECT_EQ(look("btnRedo"), Look::off);
    settle();
    EXPECT_EQ(look("btnUndo"), Look::on);
    EXPECT_EQ(look("btnRedo"), Look::off);

    button("btnUndo").click();
    frames(1);
    EXPECT_EQ(items(), 0u);
    EXPECT_EQ(look("btnUndo"), Look::off);
    EXPECT_EQ(look("btnRedo"), Look::on);
    button("btnRedo").click();
    frames(1);
    EXPECT_EQ(items(), 1u);
    EXPECT_EQ(look("btnUndo"), Look::on);
    EXPECT_EQ(look("btnRedo"), Look::off);
}

TEST_F(UndoRedoTest, EachVisitStartsWithAnEmptyHistory) {
    place("M03_01");
    settle();
    furniture().Save();
    // Opens the room again from what Save() wrote: the item returns, but not as a step that can be
    // undone.
    open(1280, 720);
    ASSERT_EQ(items(), 1u);
    EXPECT_EQ(undoRedo().history.size(), 0u) << "the restored room is where the visit starts";
    EXPECT_EQ(look("btnUndo"), Look::off);
    EXPECT_EQ(look("btnRedo"), Look::off);
}

TEST_F(UndoRedoTest, UndoWhileAnItemSettlesWaitsUntilItRests) {
    place("M03_01");
    frames(3);
    ASSERT_TRUE(furniture().furnitureList.at(0)->bMove);
    // A copy, because the item is gone by the time the name is looked up again.
    const std::string name = furniture().furnitureList[0]->ID;
    keys({KeyCode::LeftControl, KeyCode::Z});
    EXPECT_EQ(undoRedo().waiting(), 1u);
    EXPECT_NE(world().find(name), nullptr);
    settle();
    EXPECT_EQ(undoRedo().waiting(), 0u);
    EXPECT_EQ(world().find(name), nullptr) << "undone once it had come to rest";
    EXPECT_TRUE(undoRedo().history.canRedo());
}

TEST_F(UndoRedoTest, DesktopKeys) {
    place("M03_01");
    settle();
    keys({KeyCode::Z});
    EXPECT_EQ(items(), 1u) << "Z alone is no undo";
    keys({KeyCode::RightControl, KeyCode::Z});
    EXPECT_EQ(items(), 0u);
    keys({KeyCode::LeftControl, KeyCode::Y});
    EXPECT_EQ(items(), 1u);
    keys({KeyCode::LeftControl, KeyCode::Z});
    // With Shift the chord redoes: the count goes from 1 to 0 on the line before and back to 1
    // here.
    keys({KeyCode::LeftControl, KeyCode::LeftShift, KeyCode::Z});
    EXPECT_EQ(items(), 1u);
    EXPECT_FALSE(undoRedo().history.canRedo());
    // A quick chord: every key goes down and up within one frame.
    for (KeyCode k : {KeyCode::LeftControl, KeyCode::Z}) engine_->input().keyDown(k);
    // No frame runs between press and release, so the undo must come from the presses of that
    // frame and not from keys still held.
    for (KeyCode k : {KeyCode::Z, KeyCode::LeftControl}) engine_->input().keyUp(k);
    frames(1);
    EXPECT_EQ(items(), 0u);
}

TEST_F(UndoRedoTest, FullRoomSkipsTheStepWithTheAlert) {
    place("M03_01");
    place("M03_02");
    settle();
    keys({KeyCode::LeftControl, KeyCode::Z});
    keys({KeyCode::LeftControl, KeyCode::Z});
    ASSERT_EQ(items(), 0u);
    // Two steps wait to be redone but only one item fits: the first redo brings the count to 1,
    // the second would make it 2 and is dropped with the alert.
    furniture().maxElemNo = 1;
    keys({KeyCode::LeftControl, KeyCode::Y});
    EXPECT_FALSE(ui().bAlert);
    keys({KeyCode::LeftControl, KeyCode::Y});
    EXPECT_EQ(items(), 1u);
    EXPECT_TRUE(ui().bAlert);
    EXPECT_EQ(world().find("Alert")->getComponent<platform::ui::RectTransform>()->anchoredPosition,
              (platform::Vec2{0, 0}));
    EXPECT_EQ(look("btnRedo"), Look::off) << "skipped: nothing is left to redo";
}

}  // namespace
}  // namespace room
