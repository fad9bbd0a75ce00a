#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/math.hpp"

namespace platform::ui {

/// A stretch of text in one style.
struct TextRun {
    std::string text;
    bool bold = false;
    bool italic = false;
    std::optional<Color> color;
    /// Font size in reference units, when a <size> tag sets one.
    std::optional<float> size;
};

/// Splits text with the tags <b>, <i>, <color=#rrggbb> (or #rrggbbaa) and <size=N>, each closed by its
/// </...> and nestable, into runs. A tag that is not one of these, or a closing tag with nothing open,
/// stays in the text as written.
std::vector<TextRun> parseRichText(std::string_view text);
/// The text as the player sees it: the recognised tags removed.
std::string stripRichText(std::string_view text);

}  // namespace platform::ui
