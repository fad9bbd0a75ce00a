/*
 * Checks that an animator turns a changed bool or a fired trigger into timed tweens of position,
 * alpha, scale and colour. The fixture builds a panel with two bools and a delete zone with one
 * trigger from JSON; each test sets a parameter, lets frames pass and reads the values back from
 * the components. The waits in the tests are chosen against the durations in that JSON, so the two
 * must be changed together.
 */
#include "platform/ui/animator.hpp"

#include "platform/os/log.hpp"
#include "platform/scene/sprite_renderer.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/widget_group.hpp"
#include "ui_fixture.hpp"

namespace platform::ui::testing {
namespace {

class AnimatorTest : public UiTest {
  protected:
    void SetUp() override {
        UiTest::SetUp();
        // A parameter value takes either a list of steps or one bare step, and both forms are used
        // here. Showing has a `from` and so starts at -800; hiding has none and starts wherever
        // the panel is.
        const json panel = json::parse(R"({
            "name": "MenuSettings",
            "components": [
                {"type": "RectTransform", "sizeDelta": [600, 400]},
                {"type": "Image"},
                {"type": "WidgetGroup"},
                {"type": "Animator", "bools": {
                    "bShowMenu": {
                        "true": [{"duration": 0.4, "ease": "outBack", "anchoredPosition": {"from": [0, -800], "to": [0, 0]}, "alpha": 1}],
                        "false": {"duration": 0.4, "ease": "in", "anchoredPosition": [0, -800], "alpha": 0}},
                    "bBtnDown": {
                        "true": {"duration": 0.1, "scale": [0.9, 0.9]},
                        "false": {"duration": 0.1, "scale": [1, 1]}}}}
            ]})");
        // The steps run one after another, 0.1 + 0.2 + 0.1 = 0.4 seconds in all. The last one
        // names a child as its target instead of the zone itself.
        const json deleteZone = json::parse(R"({
            "name": "collDELETE",
            "components": [
                {"type": "SpriteRenderer"},
                {"type": "Animator", "triggers": {"tDelete": [
                    {"duration": 0.1, "color": "#ff0000", "scale": [1.2, 1.2]},
                    {"duration": 0.2, "color": "#ffffff", "scale": [1, 1]},
                    {"duration": 0.1, "target": "Mark", "scale": [3, 3]}]}}
            ],
            "children": [{"name": "Mark"}]})");
        startCanvas({panel}, json::object(), {deleteZone});
    }
    Animator& panel() { return component<Animator>("MenuSettings"); }
    Vec2 panelPosition() { return component<RectTransform>("MenuSettings").anchoredPosition; }
    // Seconds of game time at 60 frames a second.
    void seconds(float s) { frames(static_cast<int>(s * 60 + 0.5f)); }
};

TEST_F(AnimatorTest, ABoolSlidesThePanelInAndOutWithinHalfASecond) {
    panel().setBool("bShowMenu", true);
    // The start values apply at once: no frame shows the panel before it slides.
    EXPECT_EQ(panelPosition(), (Vec2{0, -800}));
    seconds(0.2f);
    // No upper bound is checked, because an outBack ease overshoots its end value before settling
    // on it.
    EXPECT_GT(panelPosition().y, -800);
    EXPECT_TRUE(panel().isPlaying());
    // 12 + 18 frames make 0.5 seconds, past the 0.4 the slide takes.
    seconds(0.3f);
    EXPECT_EQ(panelPosition(), (Vec2{0, 0}));
    EXPECT_FLOAT_EQ(component<WidgetGroup>("MenuSettings").alpha, 1);
    EXPECT_FALSE(panel().isPlaying());

    // Finished tweens write nothing: code may park the panel far away.
    component<RectTransform>("MenuSettings").anchoredPosition = {10000, 10000};
    panel().setBool("bShowMenu", true);  // no change: nothing plays
    seconds(0.5f);
    EXPECT_EQ(panelPosition(), (Vec2{10000, 10000}));

    // Hiding starts from the current position, so the panel is first brought back from where it
    // was parked.
    component<RectTransform>("MenuSettings").anchoredPosition = {0, 0};
    panel().setBool("bShowMenu", false);
    seconds(0.5f);
    EXPECT_EQ(panelPosition(), (Vec2{0, -800}));
    EXPECT_FLOAT_EQ(component<WidgetGroup>("MenuSettings").alpha, 0);
    EXPECT_FALSE(panel().getBool("bShowMenu"));
}

TEST_F(AnimatorTest, ChangingTheBoolMidwayTurnsTheTweenAroundFromWhereItIs) {
    panel().setBool("bShowMenu", true);
    seconds(0.1f);
    const float midway = panelPosition().y;
    panel().setBool("bShowMenu", false);
    // No frame has passed since the bool changed, so a jump to a start value would show here.
    EXPECT_FLOAT_EQ(panelPosition().y, midway);
    seconds(0.5f);
    EXPECT_EQ(panelPosition(), (Vec2{0, -800}));
}

TEST_F(AnimatorTest, ATriggerPlaysItsStepsOnceAndEndsOnTheirLastValues) {
    auto& zone = component<SpriteRenderer>("collDELETE");
    component<Animator>("collDELETE").setTrigger("tDelete");
    seconds(0.1f);
    // Six frames only just reach the end of the first step, and their summed times need not be
    // exactly 0.1, hence the tolerance.
    EXPECT_NEAR(zone.color.g, 0, 1e-4);
    EXPECT_NEAR(object("collDELETE").localScale.x, 1.2f, 1e-4);
    seconds(0.5f);
    EXPECT_EQ(zone.color, Color::white());
    // A scale given as two numbers leaves z at 1.
    EXPECT_EQ(object("collDELETE").localScale, (Vec3{1, 1, 1}));
    EXPECT_EQ(object("Mark").localScale, (Vec3{3, 3, 1}));  // a step may move a child
    EXPECT_FALSE(component<Animator>("collDELETE").isPlaying());
    // Fired once: it does not play again by itself.
    zone.color = {0, 0, 1, 1};
    seconds(0.5f);
    // Blue is a colour none of the steps writes, so a replay would show.
    EXPECT_EQ(zone.color, (Color{0, 0, 1, 1}));
}

TEST_F(AnimatorTest, AButtonDrivesThePressedLookOfItsAnimator) {
    component<RectTransform>("MenuSettings").anchoredPosition = {0, 0};
    // The button is given no parameter name: it sets `bBtnDown` on the animator of its own object.
    object("MenuSettings").addComponent<Button>();
    press({960, 540});
    EXPECT_TRUE(panel().getBool("bBtnDown"));
    seconds(0.2f);
    EXPECT_EQ(object("MenuSettings").localScale, (Vec3{0.9f, 0.9f, 1}));
    release({960, 540});
    EXPECT_FALSE(panel().getBool("bBtnDown"));
    seconds(0.2f);
    EXPECT_EQ(object("MenuSettings").localScale, (Vec3{1, 1, 1}));
}

TEST_F(AnimatorTest, UnknownParametersAreLoggedAndChangeNothing) {
    panel().setBool("bNope", true);
    // `bShowMenu` exists, but as a bool; firing it as a trigger must be refused and not start the
    // slide.
    panel().setTrigger("bShowMenu");
    EXPECT_TRUE(Log::contains("Animator of MenuSettings has no bool parameter bNope"));
    EXPECT_TRUE(Log::contains("Animator of MenuSettings has no trigger bShowMenu"));
    EXPECT_FALSE(panel().isPlaying());
    // Reading an unknown bool gives false, even after an attempt to set it to true.
    EXPECT_FALSE(panel().getBool("bNope"));
}

}  // namespace
}  // namespace platform::ui::testing
