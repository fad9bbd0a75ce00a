/*
 * Checks where a canvas puts its widgets on the screen and how layouts and scroll views move them.
 * A test describes widgets as JSON, starts them with startCanvas and compares screen rectangles,
 * normalized positions and recorded clicks with numbers worked out by hand. Screen y runs upwards
 * from the bottom edge, and in the strip and text tests one unit is one pixel. After a change to a
 * component, frames or pointer input run before the result is read, so that the engine has taken
 * the change in.
 */
#include <cmath>

#include "platform/files/resource_cache.hpp"
#include "platform/sdl/ttf_rasteriser.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/event_dispatcher.hpp"
#include "platform/ui/scroll_view.hpp"
#include "platform/ui/text_widget.hpp"
#include "platform/ui/ui_system.hpp"
#include "ui_fixture.hpp"

namespace platform::ui::testing {
namespace {

class LayoutTest : public UiTest {
  protected:
    // rectFields is a copy, so adding the type leaves the caller's JSON as it was; the placement
    // test prints that same JSON as its failure label.
    static json widget(const std::string& name, json rectFields, const std::vector<json>& children = {}) {
        rectFields["type"] = "RectTransform";
        return {{"name", name}, {"components", {rectFields, {{"type", "Image"}}}}, {"children", children}};
    }
    // The sides come out of float scales and anchors, so they are compared within a thousandth of
    // a pixel. The label tells the cases of a loop apart.
    static void expectRect(const Rect& r, const Rect& expected, const std::string& what) {
        EXPECT_NEAR(r.x, expected.x, 1e-3) << what;
        EXPECT_NEAR(r.y, expected.y, 1e-3) << what;
        EXPECT_NEAR(r.w, expected.w, 1e-3) << what;
        EXPECT_NEAR(r.h, expected.h, 1e-3) << what;
    }
};

// Against a 1920 x 1080 reference, match 0 takes the width ratio and match 1 the height ratio:
// 2560 x 1080 gives 2560 / 1920 = 4/3 or 1080 / 1080 = 1. In between, the ratios blend by powers:
// 1440 x 1080 at 0.5 gives sqrt(0.75 * 1), about 0.866, where a plain average would give 0.875.
TEST_F(LayoutTest, TheScaleFactorComparesTheScreenWithTheReferenceByWidthHeightOrBoth) {
    const struct {
        int width, height;
        float match, scale;
    } cases[] = {
        {1920, 1080, 0, 1}, {1280, 720, 0, 2.0f / 3},   {2560, 1080, 0, 4.0f / 3},
        {2560, 1080, 1, 1}, {1080, 1920, 1, 16.0f / 9}, {1440, 1080, 0.5f, std::sqrt(0.75f)},
    };
    for (const auto& c : cases) {
        engine().setScreen({c.width, c.height, 320});
        startCanvas(json::array(), {{"matchWidthOrHeight", c.match}});
        EXPECT_NEAR(component<Canvas>("Canvas").scaleFactor(), c.scale, 1e-5) << c.width << "x" << c.height;
    }
}

// Anchors and pivot left out mean the middle: (960 + 10 - 50, 540 + 20 - 25) = (920, 535). With
// the anchors apart, sizeDelta is added to the span between them, 1920 - 40 = 1880, while the two
// offsets move the edges: 1080 - 20 - 40 = 1020 high. The top-right case has its pivot at (1920 -
// 50, 1080 - 150) = (1870, 930) and reaches left and down from there to (1540, 510).
TEST_F(LayoutTest, AnchorsPivotAndSizePlaceTheRectangleInItsParent) {
    const struct {
        json fields;
        Rect screen;
    } cases[] = {
        {{{"anchoredPosition", {10, 20}}, {"sizeDelta", {100, 50}}}, {920, 535, 100, 50}},
        {{{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"sizeDelta", {-40, -40}}}, {20, 20, 1880, 1040}},
        {{{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"offsetMin", {10, 20}}, {"offsetMax", {-30, -40}}},
         {10, 20, 1880, 1020}},
        {{{"anchorMin", {1, 1}},
          {"anchorMax", {1, 1}},
          {"pivot", {1, 1}},
          {"anchoredPosition", {-50, -150}},
          {"sizeDelta", {330, 420}}},
         {1540, 510, 330, 420}},
        {{{"anchorMin", {0, 0.5f}}, {"anchorMax", {0.5f, 0.5f}}, {"pivot", {0, 0}}, {"sizeDelta", {0, 100}}},
         {0, 540, 960, 100}},
    };
    for (const auto& c : cases) {
        startCanvas({widget("w", c.fields)});
        const auto& rt = component<RectTransform>("w");
        expectRect(rt.screenRect(), c.screen, c.fields.dump());
        // The object's world position is its pivot on the screen.
        const Vec3 p = object("w").position();
        // In the first case this is 920 + 0.5 * 100 = 970; in the top-right one it is the far
        // corner, 1540 + 330 = 1870.
        EXPECT_NEAR(p.x, c.screen.x + rt.pivot.x * c.screen.w, 1e-3);
        EXPECT_NEAR(p.y, c.screen.y + rt.pivot.y * c.screen.h, 1e-3);
    }
}

// Scales multiply down the tree. The parent is 400 * 2 * 0.5 = 400 pixels wide around the screen's
// centre (480, 270), so it starts at (280, 70). The child's centre is at 480 + 100 = 580 and its
// side is 100 * 2 * 0.5 = 100, so its left edge is at 530.
TEST_F(LayoutTest, ChildrenFollowTheirParentsScaleAndTheCanvasScale) {
    engine().setScreen({960, 540, 160});  // half the reference: 0.5 pixels a unit
    json child = widget("child", {{"anchoredPosition", {100, 0}}, {"sizeDelta", {100, 100}}});
    startCanvas({widget("parent", {{"sizeDelta", {400, 400}}}, {child})});
    object("parent").localScale = {2, 2, 1};
    frames(1);
    expectRect(component<RectTransform>("parent").screenRect(), {280, 70, 400, 400}, "parent");
    // 100 units right of the parent's pivot, doubled, halved: 100 pixels.
    expectRect(component<RectTransform>("child").screenRect(), {530, 220, 100, 100}, "child");
}

// The panel stays active and is only parked out of reach: its left edge is at 960 + 10000 - 960 =
// 10000, far beyond the screen's 1920. Bringing the same button back to the middle shows that the
// first tap missed because of its place and not because the button could not click.
TEST_F(LayoutTest, AHiddenPanelCatchesNothingOnTheScreen) {
    json panel = button("Panel", 0, 0, 1920, 1080);
    // The first component is the RectTransform. The new one names no anchors, so positions count
    // from the screen's centre.
    panel["components"][0] = {
        {"type", "RectTransform"}, {"anchoredPosition", {10000, 10000}}, {"sizeDelta", {1920, 1080}}};
    startCanvas({panel});
    tap({960, 540});
    EXPECT_TRUE(clicks().empty());
    component<RectTransform>("Panel").anchoredPosition = {0, 0};
    tap({960, 540});
    EXPECT_EQ(clicks(), std::vector<std::string>{"Panel"});
}

class StripTest : public LayoutTest {
  protected:
    // A 500-unit viewport at x 100 holding a strip of `n` 100-unit buttons, 10 apart, padded 20 and 30.
    void startStrip(int n) {
        // The buttons all ask for position 0, 0; the layout is what spreads them out.
        json items = json::array();
        for (int i = 0; i < n; ++i) items.push_back(button("item" + std::to_string(i), 0, 0, 100, 100));
        // The content is anchored to the viewport's left edge and stretched over its height. Its
        // width starts at 0 and comes from fitWidth, so the scroll range follows the number of
        // buttons.
        json content = {{"name", "scrollContent"},
                        {"components",
                         {{{"type", "RectTransform"},
                           {"anchorMin", {0, 0}},
                           {"anchorMax", {0, 1}},
                           {"pivot", {0, 0.5}},
                           {"sizeDelta", {0, 0}}},
                          {{"type", "HorizontalLayout"},
                           {"spacing", 10},
                           {"padding", {20, 30, 0, 0}},
                           {"fitWidth", true}}}},
                        {"children", items}};
        // The view finds its content by the object name, so the two strings have to stay the same.
        json view = {{"name", "ScrollMeni"},
                     {"components", json::array({rect(100, 100, 500, 140),
                                                 {{"type", "ScrollView"}, {"content", "scrollContent"}}})},
                     {"children", json::array({content})}};
        startCanvas({view});
    }
    float itemX(int i) { return component<RectTransform>("item" + std::to_string(i)).screenRect().x; }
    ScrollView& scroll() { return component<ScrollView>("ScrollMeni"); }
};

// Item i starts at 100 + 20 + i * 110: the viewport's edge, the left padding, then a button and a
// gap for each item before it.
TEST_F(StripTest, TheLayoutPlacesActiveChildrenLeftToRightInChildOrder) {
    startStrip(3);
    EXPECT_FLOAT_EQ(itemX(0), 120);
    EXPECT_FLOAT_EQ(itemX(1), 230);
    EXPECT_FLOAT_EQ(itemX(2), 340);
    EXPECT_FLOAT_EQ(component<RectTransform>("scrollContent").size().x, 20 + 3 * 100 + 2 * 10 + 30);

    // An inactive child gives up its width and its gap, so item2 moves from 340 to 230.
    object("item1").setActive(false);
    frames(1);
    EXPECT_FLOAT_EQ(itemX(2), 230);

    // A child made the last child again goes to the right end; anchoredPosition plays no part.
    object("item1").setActive(true);
    GameObject& first = object("item0");
    // Leaving the parent and coming back puts item0 behind its siblings, which makes the order
    // item1, item2, item0.
    first.setParent(nullptr);
    first.setParent(&object("scrollContent"));
    component<RectTransform>("item0").anchoredPosition = {5000, 5000};
    frames(1);
    EXPECT_FLOAT_EQ(itemX(1), 120);
    EXPECT_FLOAT_EQ(itemX(2), 230);
    EXPECT_FLOAT_EQ(itemX(0), 340);
}

// The first button is at 120 - position * 640, so 0.25 puts it at 120 - 160 = -40. Values outside
// 0 to 1 stop at the nearer end. NAN has to be caught separately from them, because it compares
// false with both limits; it reads back as 0.
TEST_F(StripTest, ThePositionIsClampedAndSlidesTheStripFromEndToEnd) {
    startStrip(10);  // 20 + 1000 + 90 + 30 = 1140 units in a 500-unit viewport: range 640
    const struct {
        float set, read, firstX;
    } cases[] = {
        {-0.5f, 0, 120},   {0, 0, 120},          {0.25f, 0.25f, 120 - 160},
        {1, 1, 120 - 640}, {1.5f, 1, 120 - 640}, {NAN, 0, 120},
    };
    for (const auto& c : cases) {
        scroll().setHorizontalNormalizedPosition(c.set);
        frames(1);
        EXPECT_FLOAT_EQ(scroll().horizontalNormalizedPosition(), c.read) << c.set;
        EXPECT_FLOAT_EQ(itemX(0), c.firstX) << c.set;
    }
    EXPECT_FLOAT_EQ(scroll().scrollRange(), 640);
    // The last case of the loop left the strip at 0.
    scroll().setHorizontalNormalizedPosition(1);
    frames(1);
    // At the right end the strip's last button ends 30 units of padding before the viewport's edge.
    EXPECT_FLOAT_EQ(itemX(9) + 100 + 30, 600);
}

TEST_F(StripTest, DraggingPastTheThresholdScrollsAndClicksNothing) {
    startStrip(10);
    // Without inertia the strip stays where the finger left it, so the positions below are exact.
    scroll().inertia = false;
    const Vec2 start = centre("item1");
    // Under the threshold (10 pixels): still a click.
    press(start);
    moveTo({start.x - 6, start.y});
    release({start.x - 6, start.y});
    EXPECT_EQ(clicks(), std::vector<std::string>{"item1"});
    EXPECT_FLOAT_EQ(scroll().horizontalNormalizedPosition(), 0);

    // Past it: 12 pixels start the drag, the next 160 move the strip a quarter of its range.
    Probe::calls().clear();
    press(start);
    moveTo({start.x - 12, start.y});
    // The start of the drag takes the press away from the button, which is why the release later
    // clicks nothing.
    EXPECT_FALSE(component<Button>("item1").pressed());
    // The strip moves only by what follows the start of the drag: 172 - 12 = 160 pixels, and 160 /
    // 640 = 0.25.
    moveTo({start.x - 172, start.y});
    release({start.x - 172, start.y});
    EXPECT_TRUE(clicks().empty());
    EXPECT_NEAR(scroll().horizontalNormalizedPosition(), 0.25f, 1e-5);

    // Dragging far beyond the end stops at the end.
    press(start);
    moveTo({start.x - 20, start.y});
    // From 0.25 only 480 units are left, and the finger asks for 4980. It also leaves the viewport
    // and the screen, and the drag still follows it.
    moveTo({start.x - 5000, start.y});
    release({start.x - 5000, start.y});
    EXPECT_FLOAT_EQ(scroll().horizontalNormalizedPosition(), 1);
}

// The first 20 pixels pass the threshold and the other 60 move the strip, so it is let go well
// short of the end and has room to coast.
TEST_F(StripTest, AFlickCoastsAndSlowsDown) {
    startStrip(10);
    const Vec2 start = centre("item1");
    press(start);
    for (int i = 1; i <= 4; ++i) moveTo({start.x - 20.0f * i, start.y});
    release({start.x - 80, start.y});
    const float released = scroll().horizontalNormalizedPosition();
    frames(5);
    const float later = scroll().horizontalNormalizedPosition();
    EXPECT_GT(later, released);
    // Long enough for the strip to come to rest; the ten frames after it must not change the
    // position at all.
    frames(600);
    const float rest = scroll().horizontalNormalizedPosition();
    frames(10);
    EXPECT_FLOAT_EQ(scroll().horizontalNormalizedPosition(), rest);
    EXPECT_LE(rest, 1);
}

TEST_F(StripTest, TheWheelTurnsAStripThatOnlyScrollsAcross) {
    startStrip(10);
    // The wheel turns the view under the pointer, so the pointer has to be over the strip first.
    engine().input().pointerMove(centre("item1"));
    engine().input().wheel({0, -1});  // towards the user: on along the strip
    frames(1);
    EXPECT_NEAR(scroll().horizontalNormalizedPosition(), 60.0f / 640, 1e-5);
}

TEST_F(StripTest, ButtonsScrolledOutOfTheViewportCatchNothing) {
    startStrip(10);
    const Vec2 hidden = centre("item6");  // x 780: right of the viewport, which ends at 600
    // Guards the layout numbers: if the button were inside the viewport, the tap below would prove
    // nothing.
    ASSERT_GT(hidden.x, 600);
    tap(hidden);
    EXPECT_TRUE(clicks().empty());
    EXPECT_FALSE(EventDispatcher::current()->pointerOverWidget());
}

// A long text in a viewport 300 units high that scrolls vertically: the text fits its height to its
// lines at the viewport's width.
class VerticalScrollTest : public UiTest {
  protected:
    // Copies a real font into the test's assets and installs a rasteriser before the canvas
    // starts, so that the text's height comes from real line heights. The body hangs from the
    // viewport's top edge and grows downwards; fitHeight replaces its height of 10.
    void startPolicy(int lines) {
        writeAsset("resources/fonts/quicksand_medium.ttf",
                   *readFile(std::filesystem::path(DH_SOURCE_ASSETS) / "resources/fonts/quicksand_medium.ttf"));
        UiSystem::of(engine()).setTextRasteriser(std::make_unique<sdl::TtfRasteriser>());
        std::string text;
        for (int i = 1; i <= lines; ++i) text += "Line " + std::to_string(i) + "\n";
        json body = {{"name", "txtBody"},
                     {"components",
                      {{{"type", "RectTransform"},
                        {"anchorMin", {0, 1}},
                        {"anchorMax", {1, 1}},
                        {"pivot", {0.5, 1}},
                        {"sizeDelta", {0, 10}}},
                       {{"type", "Text"}, {"text", text}, {"fitHeight", true}}}}};
        json view = {{"name", "privacyScroll"},
                     {"components",
                      json::array({rect(100, 100, 600, 300),
                                   {{"type", "ScrollView"}, {"horizontal", false}, {"vertical", true},
                                    {"inertia", false}}})},
                     {"children", json::array({body})}};
        startCanvas({view});
    }
    ScrollView& scroll() { return component<ScrollView>("privacyScroll"); }
    Rect body() { return component<RectTransform>("txtBody").screenRect(); }
};

// The viewport covers y 100 to 400. At position 1 the text's top is at 400, and at 0 its bottom is
// at 100, with the overflow, height - 300, as the range between them.
TEST_F(VerticalScrollTest, ALongTextIsAsHighAsItsLinesAndScrollsFromTopToBottom) {
    startPolicy(40);
    const float height = body().h;
    EXPECT_GT(height, 40 * 32.0f);
    EXPECT_FLOAT_EQ(component<RectTransform>("txtBody").size().y, height);
    EXPECT_FLOAT_EQ(scroll().verticalScrollRange(), height - 300);
    // At 1 the text's top is at the viewport's top; at 0 its bottom at the viewport's bottom; across,
    // the text keeps the viewport's width and place.
    EXPECT_FLOAT_EQ(scroll().verticalNormalizedPosition(), 1);
    EXPECT_FLOAT_EQ(body().y + height, 400);
    EXPECT_FLOAT_EQ(body().x, 100);
    EXPECT_FLOAT_EQ(body().w, 600);
    scroll().setVerticalNormalizedPosition(0);
    frames(1);
    EXPECT_FLOAT_EQ(body().y, 100);
    EXPECT_FLOAT_EQ(scroll().scrollRange(), 0);

    // Dragging up shows more of the bottom, by as many units as the finger moved; sideways nothing.
    scroll().setVerticalNormalizedPosition(1);
    frames(1);
    press({400, 200});
    // These 12 pixels only start the drag. The next move goes 100 up, which lifts the text's top
    // from 400 to 500, and 100 sideways, which is ignored.
    moveTo({400, 212});
    moveTo({300, 312});
    release({300, 312});
    EXPECT_NEAR(scroll().verticalNormalizedPosition(), 1 - 100 / (height - 300), 1e-5);
    EXPECT_NEAR(body().y + height, 500, 1e-3);
    EXPECT_FLOAT_EQ(body().x, 100);

    // A text that becomes short fits the viewport: nothing to scroll.
    component<TextWidget>("txtBody").setText("Short.");
    frames(1);
    EXPECT_LT(body().h, 300);
    EXPECT_FLOAT_EQ(scroll().verticalScrollRange(), 0);
}

TEST_F(VerticalScrollTest, TheMouseWheelScrollsTheViewUnderThePointer) {
    startPolicy(40);
    const float range = scroll().verticalScrollRange();
    auto turn = [&](Vec2 at, Vec2 notches) {
        engine().input().pointerMove(at);
        engine().input().wheel(notches);
        frames(1);
    };
    turn({400, 200}, {0, -2});  // towards the user: further down, 60 units a notch
    EXPECT_NEAR(scroll().verticalNormalizedPosition(), 1 - 120 / range, 1e-5);
    turn({1000, 200}, {0, -2});  // beside the viewport: nothing
    EXPECT_NEAR(scroll().verticalNormalizedPosition(), 1 - 120 / range, 1e-5);
    // Five notches ask for 300 units but only 120 are scrolled, so the view stops at the top.
    turn({400, 200}, {0, 5});
    EXPECT_FLOAT_EQ(scroll().verticalNormalizedPosition(), 1);
}

TEST_F(VerticalScrollTest, AFlickCoastsToTheBottomAndStopsThere) {
    startPolicy(40);
    // startPolicy turns inertia off, so a flick has to turn it on again.
    scroll().inertia = true;
    press({400, 150});
    for (int i = 1; i <= 4; ++i) moveTo({400, 150 + 40.0f * i});
    release({400, 310});
    const float released = scroll().verticalNormalizedPosition();
    frames(5);
    // Upwards on the screen is towards 0 here, the opposite direction from the strip's flick.
    EXPECT_LT(scroll().verticalNormalizedPosition(), released);
    frames(600);
    EXPECT_GE(scroll().verticalNormalizedPosition(), 0);
    const float rest = scroll().verticalNormalizedPosition();
    frames(10);
    EXPECT_FLOAT_EQ(scroll().verticalNormalizedPosition(), rest);
}

}  // namespace
}  // namespace platform::ui::testing
