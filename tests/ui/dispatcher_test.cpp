#include "platform/ui/button.hpp"
#include "platform/ui/event_dispatcher.hpp"
#include "platform/ui/image_widget.hpp"
#include "ui_fixture.hpp"

namespace platform::ui::testing {
namespace {

class DispatcherTest : public UiTest {};

// Two buttons overlap at x 150..200; later siblings are drawn over earlier ones, and children over
// their parents.
TEST_F(DispatcherTest, TheTopMostWidgetTakesThePressAndNothingFallsThrough) {
    json a = button("A", 0, 0, 200, 100);
    json b = button("B", 150, 0, 200, 100);
    json parent = button("Parent", 500, 0, 300, 100);
    parent["children"] = json::array({button("Child", 50, 0, 100, 100)});  // at x 550 on the screen
    // Lets presses through: opaque pictures that do not catch hits, and a group that passes them on.
    json label = {{"name", "Label"},
                  {"components", {rect(0, 0, 100, 100), {{"type", "Image"}, {"raycastTarget", false}}}}};
    // The group spans x 900 to 1100 and its button fills it, so the press at x 1000 shows that
    // blocksRaycasts false also covers the children.
    json passGroup = {
        {"name", "Pass"},
        {"components", {rect(900, 0, 200, 100), {{"type", "WidgetGroup"}, {"blocksRaycasts", false}}}},
        {"children", json::array({button("Passed", 0, 0, 200, 100)})}};
    json under = button("Under", 1200, 0, 200, 100);
    // Invisible but catching: keeps presses from the button beneath it.
    json veil = {{"name", "Veil"},
                 {"components",
                  {rect(1200, 0, 200, 100), {{"type", "Image"}}, {{"type", "WidgetGroup"}, {"alpha", 0}}}}};
    // Sibling order decides who is on top: b has to follow a, and veil has to follow under.
    startCanvas({a, b, parent, label, under, veil, passGroup});

    // At x 175 both A and B are under the pointer and B wins. x 520 is in Parent but left of
    // Child, which spans 550 to 650. At x 1300 the veil catches the press, so a widget is hit and
    // yet nothing is clicked.
    const struct {
        Vec2 at;
        const char* clicked;  // "" for none
        bool overWidget;
    } cases[] = {
        {{50, 50}, "A", true},       {{175, 50}, "B", true},     {{300, 50}, "B", true},
        {{520, 50}, "Parent", true}, {{600, 50}, "Child", true}, {{1000, 50}, "", false},
        {{1300, 50}, "", true},      {{1700, 50}, "", false},
    };
    // A hit reports the picture that caught the press, not the Button on the same object.
    EXPECT_EQ(EventDispatcher::current()->hitTest({175, 50}), &component<ImageWidget>("B"));
    EXPECT_EQ(EventDispatcher::current()->hitTest({1000, 50}), nullptr);
    for (const auto& c : cases) {
        // Recorded calls pile up, so each case starts from an empty list.
        Probe::calls().clear();
        press(c.at);
        EXPECT_EQ(EventDispatcher::current()->pointerOverWidget(), c.overWidget) << c.at.x;
        release(c.at);
        const std::vector<std::string> expected =
            *c.clicked ? std::vector<std::string>{c.clicked} : std::vector<std::string>{};
        EXPECT_EQ(clicks(), expected) << "at x " << c.at.x;
    }
}

// At 320 dpi a finger's 48 dp are 96 pixels: a smaller button catches presses over 96 x 96 around its
// picture, moved inwards at the screen's edge, and two close buttons split the gap between them halfway,
// each still 96 wide. The pictures keep their size.
TEST_F(DispatcherTest, SmallButtonsCatchAFingersSquareStoppedHalfwayToTheirNeighbours) {
    startCanvas({button("Lone", 300, 500, 40, 40), button("Left", 600, 500, 40, 40),
                 button("Right", 660, 500, 40, 40), button("Corner", 0, 1040, 40, 40),
                 button("Above", 600, 560, 40, 40)});
    EXPECT_EQ(component<RectTransform>("Lone").screenRect(), (Rect{300, 500, 40, 40}));
    const struct {
        Vec2 at;
        const char* clicked;  // "" for none
    } cases[] = {
        {{273, 520}, "Lone"},  {{366, 520}, "Lone"},  {{320, 473}, "Lone"}, {{320, 566}, "Lone"},
        {{270, 520}, ""},      {{320, 570}, ""},      {{556, 520}, "Left"}, {{648, 520}, "Left"},
        {{652, 520}, "Right"}, {{744, 520}, "Right"}, {{620, 548}, "Left"}, {{620, 552}, "Above"},
        {{93, 987}, "Corner"}, {{100, 1000}, ""},
    };
    for (const auto& c : cases) {
        Probe::calls().clear();
        tap(c.at);
        const std::vector<std::string> expected =
            *c.clicked ? std::vector<std::string>{c.clicked} : std::vector<std::string>{};
        EXPECT_EQ(clicks(), expected) << "at " << c.at.x << ", " << c.at.y;
    }
}

TEST_F(DispatcherTest, AClickNeedsThePressAndTheReleaseOnTheSameButton) {
    startCanvas({button("A", 0, 0, 200, 100), button("B", 300, 0, 200, 100)});
    const Vec2 onA{100, 50}, onB{400, 50}, nowhere{1000, 500};
    const struct {
        std::vector<Vec2> path;  // press at the first point, move through the rest, release at the last
        std::vector<std::string> clicked;
    } cases[] = {
        {{onA, onA}, {"A"}},          {{onA, onB}, {}}, {{onA, nowhere}, {}}, {{nowhere, onA}, {}},
        {{onA, nowhere, onA}, {"A"}},  // slid off and back again before letting go
    };
    for (const auto& c : cases) {
        Probe::calls().clear();
        press(c.path.front());
        EXPECT_EQ(component<Button>("A").pressed(), c.path.front() == onA);
        // Visits only the points between the first and the last; a two-point path goes from the
        // press straight to the release.
        for (std::size_t i = 1; i + 1 < c.path.size(); ++i) moveTo(c.path[i]);
        release(c.path.back());
        EXPECT_EQ(clicks(), c.clicked);
        EXPECT_FALSE(component<Button>("A").pressed());
    }
}

TEST_F(DispatcherTest, ButtonsThatAreNotInteractableCatchPressesButDoNotClick) {
    json off = button("Off", 0, 0, 200, 100);
    // Written by index, so it depends on the order in which button() lists its components.
    off["components"][2]["interactable"] = false;
    json group = {
        {"name", "Panel"},
        {"components", {rect(300, 0, 200, 100), {{"type", "WidgetGroup"}, {"interactable", false}}}},
        {"children", json::array({button("InPanel", 0, 0, 200, 100)})}};
    startCanvas({off, group});
    for (Vec2 p : {Vec2{100, 50}, Vec2{400, 50}}) {
        press(p);
        EXPECT_TRUE(EventDispatcher::current()->pointerOverWidget());
        release(p);
    }
    EXPECT_TRUE(clicks().empty());
}

TEST_F(DispatcherTest, ADisabledDispatcherLetsNothingThroughUntilItIsMadeCurrentAgain) {
    startCanvas({button("A", 0, 0, 200, 100)});
    EventDispatcher* d = EventDispatcher::current();
    ASSERT_NE(d, nullptr);

    // Disabled in the middle of a press: the press is dropped, without a click.
    press({100, 50});
    d->setEnabled(false);
    EXPECT_FALSE(component<Button>("A").pressed());
    EXPECT_EQ(EventDispatcher::current(), nullptr);
    EXPECT_FALSE(d->pointerOverWidget());
    // Neither the end of the dropped press nor a whole new tap may click while there is no current
    // dispatcher.
    release({100, 50});
    tap({100, 50});
    EXPECT_TRUE(clicks().empty());

    // Enabling alone does not bring it back as the current one; that takes makeCurrent().
    d->setEnabled(true);
    EXPECT_EQ(EventDispatcher::current(), nullptr);
    tap({100, 50});
    EXPECT_TRUE(clicks().empty());

    d->makeCurrent();
    tap({100, 50});
    EXPECT_EQ(clicks(), std::vector<std::string>{"A"});
}

TEST_F(DispatcherTest, TheSceneDispatcherIsCurrentUntilItsSceneGoes) {
    startCanvas({button("A", 0, 0, 200, 100)});
    EventDispatcher* first = EventDispatcher::current();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->dragThreshold, 10);
    // Loads the same scene again, so the dispatcher must now come from the new scene's EventSystem
    // object, and clicks must work through it.
    world().loadScene(sceneName());
    frames(1);
    EventDispatcher* second = EventDispatcher::current();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(&second->gameObject(), world().find("EventSystem"));
    tap(centre("A"));
    EXPECT_EQ(clicks(), std::vector<std::string>{"A"});
}

TEST_F(DispatcherTest, AButtonDestroyedWhileHeldIsForgotten) {
    startCanvas({button("A", 0, 0, 200, 100)});
    press({100, 50});
    world().destroy(object("A"));
    // A frame passes between the destruction and the release, so the release arrives when the
    // pressed button has gone.
    frames(1);
    release({100, 50});
    EXPECT_TRUE(clicks().empty());
    EXPECT_FALSE(EventDispatcher::current()->pointerOverWidget());
}

}  // namespace
}  // namespace platform::ui::testing
