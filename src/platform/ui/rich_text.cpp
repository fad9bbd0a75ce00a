/*
 * Splits tagged text into runs of one style. Parser scans for tags, and apply() keeps the open
 * styles in two counters and two stacks, which append() reads to style each piece of text. Text
 * before a tag must be appended before the tag changes that state. stripRichText() joins the same
 * runs, so it drops exactly the tags that parseRichText() recognises.
 */
#include "platform/ui/rich_text.hpp"

#include <charconv>

#include "platform/math/decimal_number.hpp"

namespace platform::ui {

namespace {
// Accepts the value with or without double quotes, and gives nullopt for anything but # and six or
// eight hex digits.
std::optional<Color> parseHexColor(std::string_view v) {
    if (v.size() >= 2 && v.front() == '"' && v.back() == '"')
        v = v.substr(1, v.size() - 2);
    if (v.empty() || v.front() != '#' || (v.size() != 7 && v.size() != 9))
        return std::nullopt;
    // Alpha starts at 255 because the loop reads three pairs from a six-digit colour and reaches
    // the fourth only with eight digits.
    unsigned channels[4] = {0, 0, 0, 255};
    for (std::size_t i = 0; i * 2 + 1 < v.size(); ++i) {
        const char* first = v.data() + 1 + i * 2;
        auto [end, ec] = std::from_chars(first, first + 2, channels[i], 16);
        // The end check catches a half-valid pair: "1g" parses as 1 without an error but stops one
        // character early.
        if (ec != std::errc() || end != first + 2)
            return std::nullopt;
    }
    return Color{channels[0] / 255.0f, channels[1] / 255.0f, channels[2] / 255.0f, channels[3] / 255.0f};
}

std::optional<float> parseSize(std::string_view v) {
    const auto size = parseFloat(v);
    // Written as a negated comparison so that NaN is refused along with zero and negative sizes.
    if (!size || !(*size > 0))
        return std::nullopt;
    return size;
}

// Keeps a stack per tag kind, so tags may nest in any order; a tag that does not apply stays text.
class Parser {
  public:
    std::vector<TextRun> runs;

    void parse(std::string_view s) {
        std::size_t plainStart = 0;
        for (std::size_t i = 0; i < s.size(); ++i) {
            if (s[i] != '<')
                continue;
            const std::size_t close = s.find('>', i + 1);
            // With no '>' ahead, nothing in the rest can be a tag, so it all goes out as plain
            // text.
            if (close == std::string_view::npos)
                break;
            const std::string_view tag = s.substr(i + 1, close - i - 1);
            // A dry run first: a refused tag leaves the state and plainStart alone, and the scan
            // goes on at the next character. In "<<b>" the first try reads "<b" and fails, then
            // "b" succeeds and the first '<' stays as text.
            if (apply(tag, false)) {
                append(s.substr(plainStart, i - plainStart));  // in the style before the tag
                apply(tag, true);
                plainStart = close + 1;
                i = close;
            }
        }
        append(s.substr(plainStart));
    }

  private:
    // Whether the tag is one that applies here; with `change`, applies it too.
    bool apply(std::string_view tag, bool change) {
        const bool closing = !tag.empty() && tag.front() == '/';
        if (closing)
            tag.remove_prefix(1);
        const auto eq = tag.find('=');
        const std::string_view name = tag.substr(0, eq);
        const std::string_view value = eq == std::string_view::npos ? std::string_view{} : tag.substr(eq + 1);
        if (closing) {
            if (eq != std::string_view::npos)
                return false;
            if (name == "b" || name == "i") {
                // Counting the depth keeps repeated tags balanced: in "<b><b>x</b>y</b>" the y is
                // still bold.
                int& depth = name == "b" ? bold_ : italic_;
                if (depth == 0)
                    return false;
                if (change)
                    --depth;
                return true;
            }
            auto pop = [change](auto& stack) {
                if (stack.empty())
                    return false;
                if (change)
                    stack.pop_back();
                return true;
            };
            if (name == "color")
                return pop(colors_);
            if (name == "size")
                return pop(sizes_);
            return false;
        }
        // Names must match exactly, so "<B>" or "<b=1>" stays in the text.
        if ((name == "b" || name == "i") && eq == std::string_view::npos) {
            if (change)
                ++(name == "b" ? bold_ : italic_);
            return true;
        }
        if (name == "color") {
            const auto c = parseHexColor(value);
            if (c && change)
                colors_.push_back(*c);
            // The answer does not depend on `change`, so the dry run and the real call agree.
            return c.has_value();
        }
        if (name == "size") {
            const auto v = parseSize(value);
            if (v && change)
                sizes_.push_back(*v);
            return v.has_value();
        }
        return false;
    }

    // Adds text in the innermost open style, joining it to the last run when the styles are equal:
    // "a<b></b>b" gives the single run "ab".
    void append(std::string_view text) {
        if (text.empty())
            return;
        TextRun run{std::string(text), bold_ > 0, italic_ > 0, {}, {}};
        if (!colors_.empty())
            run.color = colors_.back();
        if (!sizes_.empty())
            run.size = sizes_.back();
        if (!runs.empty()) {
            TextRun& last = runs.back();
            if (last.bold == run.bold && last.italic == run.italic && last.color == run.color &&
                last.size == run.size) {
                last.text += run.text;
                return;
            }
        }
        runs.push_back(std::move(run));
    }

    int bold_ = 0, italic_ = 0;
    std::vector<Color> colors_;
    std::vector<float> sizes_;
};
}  // namespace

std::vector<TextRun> parseRichText(std::string_view text) {
    Parser p;
    p.parse(text);
    return std::move(p.runs);
}

std::string stripRichText(std::string_view text) {
    std::string out;
    for (const TextRun& run : parseRichText(text)) out += run.text;
    return out;
}

}  // namespace platform::ui
