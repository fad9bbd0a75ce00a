/*
 * Breaks styled runs of text into lines that fit a width, then either draws them into one picture
 * or only works out their height. The work goes in fixed stages that hand data on through the
 * members of one Layout object: runs become tokens, tokens become positioned pieces on lines, and
 * the lines are then drawn or just added up. Both entry points share the stages up to the line
 * positions, so a measured height agrees with the drawn one. Styles are kept once in a list and
 * referred to by index. Positions and widths are in pixels.
 */
#include "platform/ui/text_layout.hpp"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "platform/ui/text_rasteriser.hpp"

namespace platform::ui {

namespace {
struct Style {
    TextStyle text;
    Color color;
    FontMetrics metrics;
};

// A stretch of one run that is all blanks or all non-blanks, or a single newline with empty text.
// The style is an index into styles_, not a pointer, because that vector may move its elements as
// it grows.
struct Token {
    enum class Kind { word, space, newline } kind;
    std::string text;
    int style;
};

// A token, or part of a broken one, at its place on a line; x is the left edge measured from the
// start of the line, before alignment.
struct Piece {
    std::string text;
    int style;
    float x, width;
    bool space;
};

struct Line {
    std::vector<Piece> pieces;
    float width = 0;
};

// Byte length of the UTF-8 sequence that starts with `lead`.
std::size_t sequenceLength(unsigned char lead) {
    // The tests go from the highest lead byte down, since each one would also accept the leads
    // above it. A stray continuation byte falls through to 1, so a caller stepping by this length
    // always moves forward.
    if (lead >= 0xF0)
        return 4;
    if (lead >= 0xE0)
        return 3;
    if (lead >= 0xC0)
        return 2;
    return 1;
}

// Serves one call of run() or height(): tokens_ and lines_ are only ever appended to, so a second
// call would lay the text out twice. It keeps references to the rasteriser and the request, which
// must outlive it.
class Layout {
  public:
    Layout(TextRasteriser& r, const TextLayoutRequest& q) : r_(r), q_(q) {}

    Image run() {
        tokenise();
        place();
        return compose();
    }
    float height() {
        tokenise();
        place();
        std::vector<float> baselines;
        return placeLines(baselines);
    }

  private:
    // Returns the index of the run's style, adding it with its metrics when it is new. A run can
    // switch bold or italic on but not off when the request sets it. A size tag of 20 at 1.5
    // pixels per unit gives 30 pixels, and sizes that round to 0 become 1.
    int styleOf(const TextRun& run) {
        const float size = run.size ? *run.size * q_.pixelsPerUnit : q_.pixelSize;
        TextStyle t{std::max(1, static_cast<int>(std::lround(size))), q_.bold || run.bold,
                    q_.italic || run.italic};
        const Color c = run.color.value_or(q_.color);
        for (std::size_t i = 0; i < styles_.size(); ++i)
            if (styles_[i].text == t && styles_[i].color == c)
                return static_cast<int>(i);
        styles_.push_back({t, c, r_.metrics(q_.font, t)});
        return static_cast<int>(styles_.size() - 1);
    }

    void tokenise() {
        // The base style is registered even if no run uses it, because lines without pieces take
        // their height from it.
        baseStyle_ = styleOf(TextRun{});
        for (const TextRun& run : q_.runs) {
            const int style = styleOf(run);
            const std::string_view s = run.text;
            std::size_t i = 0;
            while (i < s.size()) {
                // Carriage returns are dropped, so "\r\n" counts as one newline. One inside a word
                // splits it into two word tokens, which place() joins again.
                if (s[i] == '\r') {
                    ++i;
                } else if (s[i] == '\n') {
                    tokens_.push_back({Token::Kind::newline, {}, style});
                    ++i;
                } else {
                    const bool space = s[i] == ' ' || s[i] == '\t';
                    std::size_t j = i;
                    // Comparing single bytes is enough here: in UTF-8 the bytes of a multi-byte
                    // character are all 0x80 or above and never look like a blank or a newline.
                    while (j < s.size() && s[j] != '\n' && s[j] != '\r' &&
                           (s[j] == ' ' || s[j] == '\t') == space)
                        ++j;
                    tokens_.push_back({space ? Token::Kind::space : Token::Kind::word,
                                       std::string(s.substr(i, j - i)), style});
                    i = j;
                }
            }
        }
    }

    float measure(const std::string& text, int style) {
        return static_cast<float>(r_.measure(q_.font, styles_[style].text, text));
    }
    bool wraps() const { return q_.wrapWidth > 0; }
    // Blanks don't count as ink, so a long word after mere indentation does not wrap and leave a
    // blank line above it.
    bool hasInk(const Line& line) const {
        return std::any_of(line.pieces.begin(), line.pieces.end(), [](const Piece& p) { return !p.space; });
    }
    // Closes the current line and opens the next. Trailing blanks are removed before the width is
    // taken, so they don't shift centred or right-aligned text. The width must be stored before
    // emplace_back, which can invalidate the reference.
    void newLine() {
        Line& line = lines_.back();
        while (!line.pieces.empty() && line.pieces.back().space) line.pieces.pop_back();
        line.width = line.pieces.empty() ? 0 : line.pieces.back().x + line.pieces.back().width;
        lines_.emplace_back();
        x_ = 0;
    }
    void put(std::string text, int style, float width, bool space) {
        lines_.back().pieces.push_back({std::move(text), style, x_, width, space});
        x_ += width;
    }

    // A word longer than a line goes in line-sized pieces, broken between characters.
    void putBroken(const Token& t) {
        std::size_t start = 0;
        while (start < t.text.size()) {
            std::size_t end = start, fit = start;
            while (end < t.text.size()) {
                end += sequenceLength(static_cast<unsigned char>(t.text[end]));
                // A sequence cut off at the end of the text would otherwise carry end past the
                // string.
                end = std::min(end, t.text.size());
                if (x_ + measure(t.text.substr(start, end - start), t.style) > q_.wrapWidth)
                    break;
                fit = end;
            }
            if (fit == start) {
                if (hasInk(lines_.back())) {
                    // Nothing fits behind the ink already here, so the same characters are tried
                    // again on a fresh line; start has not moved.
                    newLine();
                    continue;
                }
                fit = end;  // not even one character fits: it gets a line of its own
            }
            std::string part = t.text.substr(start, fit - start);
            const float w = measure(part, t.style);
            put(std::move(part), t.style, w, false);
            start = fit;
            if (start < t.text.size())
                newLine();
        }
    }

    void place() {
        // put() and newLine() work on the last line, so one must exist before the first token.
        lines_.emplace_back();
        bool wrapped = false;  // the current line began at a wrap, so leading spaces are dropped
        for (std::size_t i = 0; i < tokens_.size();) {
            const Token& t = tokens_[i];
            if (t.kind == Token::Kind::newline) {
                newLine();
                wrapped = false;
                ++i;
                continue;
            }
            if (t.kind == Token::Kind::space) {
                if (!(wrapped && lines_.back().pieces.empty()))
                    put(t.text, t.style, measure(t.text, t.style), true);
                ++i;
                continue;
            }
            // A word may span runs ("<b>Hel</b>lo"): it breaks only where a space or newline is.
            std::size_t end = i;
            float width = 0;
            std::vector<float> widths;
            for (; end < tokens_.size() && tokens_[end].kind == Token::Kind::word; ++end) {
                widths.push_back(measure(tokens_[end].text, tokens_[end].style));
                width += widths.back();
            }
            // At a wrap width of 100, a word 50 wide arriving at x 60 would end at 110, so it
            // moves down whole. The blank before it stays behind and is trimmed by newLine().
            if (wraps() && hasInk(lines_.back()) && x_ + width > q_.wrapWidth) {
                newLine();
                wrapped = true;
            }
            // Tested again because x_ may just have gone back to 0; a word that still overflows is
            // wider than the line allows and has to be broken.
            if (wraps() && x_ + width > q_.wrapWidth) {
                for (std::size_t k = i; k < end; ++k) putBroken(tokens_[k]);
            } else {
                for (std::size_t k = i; k < end; ++k)
                    put(tokens_[k].text, tokens_[k].style, widths[k - i], false);
            }
            i = end;
        }
        // Closes the last line so that it too is trimmed and gets its width, then drops the empty
        // line this opens. Text ending in a newline still keeps its blank last line: "a\n" gives
        // two.
        newLine();
        lines_.pop_back();
    }

    FontMetrics lineMetrics(const Line& line) const {
        if (line.pieces.empty())
            return styles_[baseStyle_].metrics;
        FontMetrics m{};
        for (const Piece& p : line.pieces) {
            const FontMetrics& s = styles_[p.style].metrics;
            m.ascent = std::max(m.ascent, s.ascent);
            m.descent = std::max(m.descent, s.descent);
            m.lineSkip = std::max(m.lineSkip, s.lineSkip);
        }
        return m;
    }

    // Each line's baseline from the top; returns the height of all lines.
    float placeLines(std::vector<float>& baselines) const {
        float top = 0, height = 0;
        for (const Line& l : lines_) {
            const FontMetrics m = lineMetrics(l);
            baselines.push_back(top + static_cast<float>(m.ascent));
            height = top + static_cast<float>(m.ascent + m.descent);
            top += static_cast<float>(m.lineSkip) * q_.lineSpacing;
        }
        return height;
    }

    // Draws src over dst with straight alpha, clipping whatever falls outside dst. Colour 200 at
    // alpha 128 over an opaque 100 gives alpha 255 and colour 150. Skipping fully transparent
    // source pixels also keeps outA above 0 for the division.
    static void blend(Image& dst, const Image& src, int left, int top) {
        for (int y = 0; y < src.height; ++y) {
            const int dy = top + y;
            if (dy < 0 || dy >= dst.height)
                continue;
            const std::uint8_t* s = src.row(y);
            std::uint8_t* d = dst.row(dy);
            for (int x = 0; x < src.width; ++x) {
                const int dx = left + x;
                if (dx < 0 || dx >= dst.width)
                    continue;
                const std::uint8_t* sp = s + x * 4;
                std::uint8_t* dp = d + dx * 4;
                const int sa = sp[3], da = dp[3];
                if (sa == 0)
                    continue;
                const int outA = sa + da * (255 - sa) / 255;
                for (int c = 0; c < 3; ++c)
                    dp[c] = static_cast<std::uint8_t>((sp[c] * sa + dp[c] * da * (255 - sa) / 255) / outA);
                dp[3] = static_cast<std::uint8_t>(outA);
            }
        }
    }

    struct Segment {
        Image pixels;
        float x;
        int ascent;
    };

    Image compose() {
        // Neighbouring pieces of one style are drawn as one run, so the font's kerning applies. The
        // runs' own widths size the picture: drawn text may reach a little past its measured advance.
        std::vector<std::vector<Segment>> segments(lines_.size());
        std::vector<float> extents(lines_.size());
        float width = 0;
        for (std::size_t li = 0; li < lines_.size(); ++li) {
            const Line& line = lines_[li];
            extents[li] = line.width;
            for (std::size_t p = 0; p < line.pieces.size();) {
                std::string text = line.pieces[p].text;
                const int style = line.pieces[p].style;
                std::size_t q = p + 1;
                for (; q < line.pieces.size() && line.pieces[q].style == style; ++q)
                    text += line.pieces[q].text;
                const Style& s = styles_[style];
                Segment seg{r_.render(q_.font, s.text, text, s.color), line.pieces[p].x, s.metrics.ascent};
                // A line's extent is the larger of its measured width and the right edge of its
                // drawn segments, so overhanging glyphs are not cut off.
                extents[li] = std::max(extents[li], seg.x + static_cast<float>(seg.pixels.width));
                segments[li].push_back(std::move(seg));
                p = q;
            }
            width = std::max(width, extents[li]);
        }
        std::vector<float> baselines;
        const float height = placeLines(baselines);
        Image out(static_cast<int>(std::ceil(width)), static_cast<int>(std::ceil(height)),
                  PixelFormat::RGBA32);
        if (out.empty())
            return out;
        for (std::size_t li = 0; li < lines_.size(); ++li) {
            // In a picture 100 wide, a line of extent 60 has 40 free: it starts at 20 when centred
            // and at 40 when aligned right.
            const float free = width - extents[li];
            const float offset = q_.align == HorizontalAlign::left     ? 0
                                 : q_.align == HorizontalAlign::center ? free / 2
                                                                       : free;
            for (const Segment& seg : segments[li])
                blend(out, seg.pixels, static_cast<int>(std::lround(offset + seg.x)),
                      static_cast<int>(std::lround(baselines[li])) - seg.ascent);
        }
        return out;
    }

    TextRasteriser& r_;
    const TextLayoutRequest& q_;
    std::vector<Style> styles_;
    int baseStyle_ = 0;
    std::vector<Token> tokens_;
    std::vector<Line> lines_;
    float x_ = 0;
};
}  // namespace

Image layoutText(TextRasteriser& rasteriser, const TextLayoutRequest& request) {
    if (!request.font)
        return {};
    return Layout(rasteriser, request).run();
}

int layoutTextHeight(TextRasteriser& rasteriser, const TextLayoutRequest& request) {
    if (!request.font)
        return 0;
    return static_cast<int>(std::ceil(Layout(rasteriser, request).height()));
}

}  // namespace platform::ui
