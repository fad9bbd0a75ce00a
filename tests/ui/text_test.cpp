/*
 * Checks rich text from markup to pixels to widget. The first test compares the runs parsed from
 * tagged strings with expected ones. The layout tests feed such parsed runs through a real font
 * and rasteriser, then judge the image by its size and by which pixels carry ink, with small
 * tolerances instead of exact bitmaps. The widget test starts a scene and reads text and positions
 * back through the engine's automation interface.
 */
#include <gtest/gtest.h>

#include "platform/files/resource_cache.hpp"
#include "platform/sdl/ttf_rasteriser.hpp"
#include "platform/ui/font.hpp"
#include "platform/ui/rich_text.hpp"
#include "platform/ui/text_layout.hpp"
#include "platform/ui/text_widget.hpp"
#include "ui_fixture.hpp"

namespace platform::ui::testing {
namespace {

// Builds an expected run. An empty color or size means that no tag set one, which differs from a
// run that names a default value.
TextRun run(const char* text, bool bold = false, bool italic = false, std::optional<Color> color = {},
            std::optional<float> size = {}) {
    TextRun r;
    r.text = text;
    r.bold = bold;
    r.italic = italic;
    r.color = color;
    r.size = size;
    return r;
}

TEST(RichTextTest, TagsSplitTheTextIntoStyledRuns) {
    // Hex 80 is 128, so the channel is 128 / 255. The comparison below is exact, so the division
    // has to be done in float here too.
    const Color pink{1, 0, 128 / 255.0f, 1};
    const struct {
        const char* text;
        std::vector<TextRun> runs;
    } cases[] = {
        {"plain", {run("plain")}},
        {"a <b>bold</b> word", {run("a "), run("bold", true), run(" word")}},
        {"<i>x</i><b><i>y</i></b>", {run("x", false, true), run("y", true, true)}},
        {"<color=#ff0080>pink</color>!", {run("pink", false, false, pink), run("!")}},
        {"<color=#ff008080>half</color>",
         {run("half", false, false, Color{1, 0, 128 / 255.0f, 128 / 255.0f})}},
        {"<size=48>big<size=10>small</size></size>",
         {run("big", false, false, {}, 48), run("small", false, false, {}, 10)}},
        // Not tags of ours, or closing what is not open: shown as written.
        {"1 < 2 and </b> <u>u</u> <color=red>r</color>",
         {run("1 < 2 and </b> <u>u</u> <color=red>r</color>")}},
        {"<b>unclosed", {run("unclosed", true)}},
        {"tail <b", {run("tail <b")}},
    };
    for (const auto& c : cases) {
        const auto runs = parseRichText(c.text);
        // Must be an ASSERT: the loop below indexes both lists by the parsed count, so a mismatch
        // has to stop the test first.
        ASSERT_EQ(runs.size(), c.runs.size()) << c.text;
        for (std::size_t i = 0; i < runs.size(); ++i) {
            EXPECT_EQ(runs[i].text, c.runs[i].text) << c.text;
            EXPECT_EQ(runs[i].bold, c.runs[i].bold) << c.text;
            EXPECT_EQ(runs[i].italic, c.runs[i].italic) << c.text;
            EXPECT_EQ(runs[i].color, c.runs[i].color) << c.text;
            EXPECT_EQ(runs[i].size, c.runs[i].size) << c.text;
        }
    }
    // Stripping drops only the tags the parser recognises, so the unknown u tags stay in the text.
    EXPECT_EQ(stripRichText("Read <b>this</b> <color=#000000>now</color> <u>!</u>"),
              "Read this now <u>!</u>");
}

// Each test gets its own rasteriser and a font read from the source tree's assets.
class TextLayoutTest : public ::testing::Test {
  protected:
    void SetUp() override {
        font_ = std::make_shared<Font>(Font{
            "fonts/quicksand_medium",
            *readFile(std::filesystem::path(DH_SOURCE_ASSETS) / "resources/fonts/quicksand_medium.ttf")});
    }
    // Lays out marked-up text at 40 pixels in black. A wrap of 0 means no width limit, so only
    // newlines break lines.
    Image layout(const std::string& text, float wrap, HorizontalAlign align = HorizontalAlign::left) {
        TextLayoutRequest q;
        q.runs = parseRichText(text);
        q.font = font_;
        q.pixelSize = 40;
        q.wrapWidth = wrap;
        q.align = align;
        q.color = Color::black();
        return layoutText(ttf_, q);
    }
    // Columns with any ink, left to right, between rows y0 and y1.
    static std::pair<int, int> inkColumns(const Image& im, int y0, int y1) {
        // Without ink the result stays {width, -1}, so first is greater than second.
        int lo = im.width, hi = -1;
        // Byte 3 of each four-byte pixel is alpha; any non-zero value counts, so faint antialiased
        // edges are included.
        for (int y = y0; y < y1; ++y)
            for (int x = 0; x < im.width; ++x)
                if (im.row(y)[x * 4 + 3] > 0)
                    lo = std::min(lo, x), hi = std::max(hi, x);
        return {lo, hi};
    }
    sdl::TtfRasteriser ttf_;
    std::shared_ptr<const Font> font_;
};

TEST_F(TextLayoutTest, LongTextWrapsAtSpacesWithinTheWidth) {
    const std::string text = "the quick brown fox jumps over the lazy dog";
    const Image one = layout(text, 0);
    const Image wrapped = layout(text, 300);
    // Uses the same 40 pixels as layout(), otherwise the heights below could not be read as line
    // counts.
    const int lineSkip = ttf_.metrics(font_, {40}).lineSkip;
    EXPECT_GT(one.width, 300);
    EXPECT_LT(one.height, 2 * lineSkip);
    // The 4 extra pixels are tolerance for the image being slightly wider than the wrap width.
    EXPECT_LE(wrapped.width, 300 + 4);
    EXPECT_GE(wrapped.height, 3 * lineSkip);
    // A newline breaks the line too, and a word wider than the line is broken inside.
    EXPECT_GE(layout("a\nb", 0).height, 2 * lineSkip - 2);
    // The word has no spaces, so it can only fit 120 pixels by being split between letters.
    const Image broken = layout("Supercalifragilisticexpialidocious", 120);
    EXPECT_LE(broken.width, 124);
    EXPECT_GE(broken.height, 3 * lineSkip);
    EXPECT_TRUE(layout("", 100).empty());
}

TEST_F(TextLayoutTest, ShortLinesAreAlignedWithinTheWidestLine) {
    const std::string text = "a much longer first line\nshort";
    const int lineSkip = ttf_.metrics(font_, {40}).lineSkip;
    const Image left = layout(text, 0, HorizontalAlign::left);
    const Image centre = layout(text, 0, HorizontalAlign::center);
    const Image right = layout(text, 0, HorizontalAlign::right);
    ASSERT_EQ(left.width, right.width);
    // Starting at lineSkip skips the first line's rows, so only the ink of "short" is measured.
    const auto l = inkColumns(left, lineSkip, left.height);
    const auto c = inkColumns(centre, lineSkip, centre.height);
    const auto r = inkColumns(right, lineSkip, right.height);
    EXPECT_LT(l.first, 5);
    EXPECT_GT(r.second, right.width - 6);
    // Compares the midpoint of the ink with the middle of the image, allowing 4 pixels for glyph
    // side bearings and rounding.
    EXPECT_NEAR((c.first + c.second) / 2.0, centre.width / 2.0, 4);
}

TEST_F(TextLayoutTest, TaggedRunsAreDrawnInTheirColour) {
    const Image im = layout("<color=#ff0000>red</color>", 0);
    bool red = false;
    for (int y = 0; y < im.height && !red; ++y)
        for (int x = 0; x < im.width; ++x) {
            const std::uint8_t* p = im.row(y) + x * 4;
            // Only fully opaque pixels count, which leaves out blended edges. The request's base
            // colour is black, so red can only come from the tag.
            if (p[3] == 255 && p[0] > 200 && p[1] < 40 && p[2] < 40)
                red = true;
        }
    EXPECT_TRUE(red);
}

class TextWidgetTest : public UiTest {};

TEST_F(TextWidgetTest, ScriptsReadTheShownTextAndLocateWidgets) {
    json txt = {
        {"name", "txtInfo"},
        {"components", {rect(100, 200, 400, 100), {{"type", "Text"}, {"text", "<b>PICTURE</b> SAVED"}}}}};
    json raw = {
        {"name", "txtRaw"},
        {"components", {rect(0, 0, 10, 10), {{"type", "Text"}, {"text", "<b>x</b>"}, {"richText", false}}}}};
    startCanvas({txt, raw});
    EXPECT_EQ(engine().automation().text("txtInfo"), "PICTURE SAVED");
    EXPECT_EQ(engine().automation().text("txtRaw"), "<b>x</b>");
    // An object without a text widget gives nullopt, not an empty string.
    EXPECT_EQ(engine().automation().text("Canvas"), std::nullopt);
    // The rectangle's centre: 100 + 400 / 2 = 300 and 200 + 100 / 2 = 250.
    EXPECT_EQ(engine().automation().locate("txtInfo"), (Vec2{300, 250}));
    world().invoke("txtInfo / Text.setText", "changed");
    EXPECT_EQ(engine().automation().text("txtInfo"), "changed");
    // Deactivating hides the widget from both queries, although object() itself still finds
    // inactive objects.
    object("txtInfo").setActive(false);
    EXPECT_EQ(engine().automation().locate("txtInfo"), std::nullopt);
    EXPECT_EQ(engine().automation().text("txtInfo"), std::nullopt);
}

}  // namespace
}  // namespace platform::ui::testing
