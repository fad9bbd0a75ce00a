// Every text of every screen, in every language, on the screens of phones and tablets: it fits its
// widget (no word broken, no line past the bottom) at the size the scene gives it, and its font has a
// glyph for each letter.
#include <gtest/gtest.h>

#include <set>

#include "platform/scene/language.hpp"
#include "platform/sdl/ttf_rasteriser.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/font.hpp"
#include "platform/ui/text_layout.hpp"
#include "platform/ui/text_widget.hpp"
#include "services/gate_question.hpp"
#include "services/gate_texts.hpp"
#include "services/number_words.hpp"
#include "shell/game_fixture.hpp"
#include "shell/screen_shapes.hpp"

namespace {

using platform::ui::TextWidget;

// Each language's letters beyond a to z, which a later text may use as well as today's.
const std::pair<const char*, const char*> kAlphabets[] = {
    {"en", ""},
    {"de", "äöüßÄÖÜ"},
    {"fr", "àâæçéèêëîïôœùûüÿÀÂÆÇÉÈÊËÎÏÔŒÙÛÜŸ«»’"},
    {"es", "áéíñóúüÁÉÍÑÓÚÜ¿¡"},
    {"it", "àèéìíîòóùúÀÈÉÌÍÎÒÓÙÚ’"},
    {"pt", "áâãàçéêíóôõúÁÂÃÀÇÉÊÍÓÔÕÚ"},
    {"sr", "čćđšžČĆĐŠŽ"},
};

class TextsFit : public shell::testing::GameFixture {
  protected:
    platform::sdl::TtfRasteriser* rasteriser_ = nullptr;

    void startOn(const std::string& language, const shell::testing::ScreenShape& shape, float dpi) {
        engine_.reset();
        open(Native::record, {shape.width, shape.height, dpi});
        engine_->language().choose(language);
        auto rasteriser = std::make_unique<platform::sdl::TtfRasteriser>();
        rasteriser_ = rasteriser.get();
        platform::ui::UiSystem::of(*engine_).setTextRasteriser(std::move(rasteriser));
    }

    /// What `widget` may show: its text, and for the widgets the game fills as it runs, all they take.
    std::vector<std::string> textsOf(const TextWidget& widget) {
        const platform::Language& language = engine_->language();
        const std::string& name = widget.gameObject().name();
        std::vector<std::string> texts{widget.text()};
        if (name == "txtGateQuestion") {
            for (int n = services::GateQuestion::kLowest; n <= services::GateQuestion::kHighest; ++n)
                texts.push_back(services::GateQuestion{n}.text(language));
            for (int s = 1; s <= 3; ++s)
                texts.push_back(language.text(services::gate_texts::kWait, {{"seconds", std::to_string(s)}}));
        } else if (name == "txtInfo") {
            for (const char* key : {"share.saved", "share.notSaved", "share.shared", "share.notShared"})
                texts.push_back(language.text(key));
        }
        return texts;
    }

    /// Lays out every text of the scene on show and reports the ones that do not fit or lack a glyph.
    void checkScene(const std::string& scene) {
        engine_->startScene(game::prepareFirstScene(*engine_, {scene, 1}));
        frames(2);
        ASSERT_EQ(engine_->world().sceneName(), scene);
        int checked = 0;
        for (const platform::ui::Canvas* canvas : platform::ui::UiSystem::of(*engine_).canvases()) {
            const float scale = canvas->scaleFactor();
            for (const auto& node : canvas->nodes()) {
                auto* widget = node.rect->gameObject().getComponent<TextWidget>();
                if (!widget || !widget->font)
                    continue;
                // In reference units, as laid out for this screen; a panel's pop-up scale aside.
                const float width = node.rect->size().x;
                const float height = node.rect->size().y;
                const std::string& name = widget->gameObject().name();
                const platform::ui::TextStyle style{static_cast<int>(widget->fontSize * scale + 0.5f),
                                                    widget->bold, widget->italic};
                for (const std::string& text : textsOf(*widget)) {
                    if (text.empty())
                        continue;
                    ++checked;
                    const std::string shown = widget->richText ? platform::ui::stripRichText(text) : text;
                    const std::u32string missing = rasteriser_->missingGlyphs(widget->font, shown);
                    EXPECT_TRUE(missing.empty())
                        << scene << " " << name << ": " << widget->font->path << " lacks " << missing.size()
                        << " letter(s) of \"" << text << "\"";
                    // A word wider than the line is broken inside: cut.
                    std::size_t start = 0;
                    while (start < shown.size()) {
                        const std::size_t end = std::min(shown.find_first_of(" \n", start), shown.size());
                        const std::string word = shown.substr(start, end - start);
                        EXPECT_LE(rasteriser_->measure(widget->font, style, word), width * scale)
                            << scene << " " << name << ": the word \"" << word
                            << "\" is wider than the widget";
                        start = end + 1;
                    }
                    if (widget->fitHeight)
                        continue;  // it grows with its text, in a scroll view
                    TextWidget probe;
                    probe.font = widget->font;
                    probe.fontSize = widget->fontSize;
                    probe.bold = widget->bold;
                    probe.italic = widget->italic;
                    probe.richText = widget->richText;
                    probe.lineSpacing = widget->lineSpacing;
                    probe.wrap = widget->wrap;
                    probe.setText(text);
                    const auto needed = probe.preferredHeight(rasteriser_, scale, width);
                    ASSERT_TRUE(needed.has_value());
                    EXPECT_LE(*needed, height + 0.5f) << scene << " " << name << ": \"" << text << "\" needs "
                                                      << *needed << " of " << height;
                }
            }
        }
        EXPECT_GT(checked, 0) << scene;
    }
};

TEST_F(TextsFit, EveryTextFitsItsWidgetAndHasItsLettersInEveryLanguageOnEveryScreen) {
    const auto languages = platform::Language::codesIn(DH_SOURCE_ASSETS);
    ASSERT_EQ(languages.size(), std::size(kAlphabets));
    for (const std::string& language : languages)
        for (const auto& shape : shell::testing::kScreenShapes)
            for (const float dpi : shell::testing::kDensities) {
                SCOPED_TRACE(language + " on " + shape.name + " at " + std::to_string(static_cast<int>(dpi)) +
                             " dpi");
                startOn(language, shape, dpi);
                ASSERT_EQ(engine_->language().code(), language);
                for (const char* scene : {"meni", "room_select", "igra"}) checkScene(scene);
            }
}

// Beyond the letters used today, both fonts hold every letter of each language.
TEST_F(TextsFit, BothFontsHoldEveryLetterOfEachLanguage) {
    startOn("en", shell::testing::kScreenShapes[0], shell::testing::kDensities[0]);
    for (const char* path : {"fonts/quicksand_bold", "fonts/quicksand_medium"}) {
        const auto font = engine_->resources().load<platform::ui::Font>(path);
        for (const auto& [language, letters] : kAlphabets) {
            const std::u32string missing = rasteriser_->missingGlyphs(
                font, std::string("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 .,!?'-_") +
                          letters);
            std::string shown;
            for (char32_t c : missing) shown += "U+" + std::to_string(static_cast<unsigned>(c)) + " ";
            EXPECT_TRUE(missing.empty()) << path << " lacks for " << language << ": " << shown;
        }
        // What the fonts do not hold is found, each letter once.
        EXPECT_EQ(rasteriser_->missingGlyphs(font, "a\u4e2d\u4e2db\xff"), U"\u4e2d\uFFFD") << path;
    }
}

}  // namespace
