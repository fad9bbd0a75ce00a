/*
 * Makes sprites from SVG text or from a rectangle of a bitmap, and reads an SVG's natural size
 * from its root tag. That size comes from width and height, or from the viewBox when those two
 * don't both give a usable length. Both factories fill a new sprite and number it from one shared
 * counter.
 */
#include "platform/images/sprite.hpp"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstdio>
#include <cstdlib>

#include "platform/files/resource_cache.hpp"

namespace platform {

namespace {
// Atomic, so sprites made on several threads at once still get different ids. Counting from 1
// leaves 0 for a sprite not yet numbered.
std::uint64_t nextSpriteId() {
    static std::atomic<std::uint64_t> next{1};
    return next++;
}

// Finds name="value" (or single quotes) preceded by white space inside one tag.
bool readAttribute(const std::string& tag, const std::string& name, std::string& value) {
    for (auto at = tag.find(name); at != std::string::npos; at = tag.find(name, at + 1)) {
        // Without the white space test, a search for width would match inside stroke-width.
        if (at == 0 || !std::isspace(static_cast<unsigned char>(tag[at - 1]))) continue;
        auto i = at + name.size();
        while (i < tag.size() && std::isspace(static_cast<unsigned char>(tag[i]))) ++i;
        if (i >= tag.size() || tag[i] != '=') continue;
        ++i;
        while (i < tag.size() && std::isspace(static_cast<unsigned char>(tag[i]))) ++i;
        if (i >= tag.size() || (tag[i] != '"' && tag[i] != '\'')) continue;
        const char quote = tag[i];
        const auto close = tag.find(quote, i + 1);
        if (close == std::string::npos) return false;
        value = tag.substr(i + 1, close - i - 1);
        return true;
    }
    return false;
}

// A side no picture of ours comes near; beyond it (or not finite) a size is not a size.
constexpr float kMaxSvgSide = 65536;

// NaN fails the first comparison and infinity the second, so neither needs its own test.
bool validSide(float v) { return v > 0 && v <= kMaxSvgSide; }

bool parseLength(const std::string& text, float& out) {
    char* end = nullptr;
    const float v = std::strtof(text.c_str(), &end);
    if (end == text.c_str() || !validSide(v)) return false;
    const std::string unit(end);
    // Only a bare number or px passes: 50% or 10mm is refused, which sends svgNaturalSize on to
    // the viewBox.
    if (!unit.empty() && unit != "px") return false;
    out = v;
    return true;
}
}  // namespace

bool svgNaturalSize(const std::string& svg, Vec2& size) {
    const auto start = svg.find("<svg");
    if (start == std::string::npos) return false;
    const auto end = svg.find('>', start);
    if (end == std::string::npos) return false;
    const std::string tag = svg.substr(start, end - start);
    std::string w, h;
    if (readAttribute(tag, "width", w) && readAttribute(tag, "height", h) && parseLength(w, size.x) &&
        parseLength(h, size.y))
        return true;
    std::string viewBox;
    if (!readAttribute(tag, "viewBox", viewBox)) return false;
    float x, y, vw, vh;
    // The starred separators are skipped uncounted, so a result of 4 means every number was read:
    // "0 0 200 100" gives 200 by 100.
    if (std::sscanf(viewBox.c_str(), "%f%*[ ,]%f%*[ ,]%f%*[ ,]%f", &x, &y, &vw, &vh) != 4 || !validSide(vw) ||
        !validSide(vh))
        return false;
    size = {vw, vh};
    return true;
}

std::shared_ptr<Sprite> Sprite::fromSvg(std::string path, std::string svg, float pixelsPerUnit) {
    auto s = std::shared_ptr<Sprite>(new Sprite());
    if (!svgNaturalSize(svg, s->pixelSize_))
        throw ResourceError("sprite \"" + path + "\": the SVG root element has no width and height");
    s->path_ = std::move(path);
    s->source_ = Source::svg;
    s->svg_ = std::move(svg);
    s->pixelsPerUnit_ = pixelsPerUnit;
    // Fractions are cut off here, 99.5 becoming 99, while pixelSize_ keeps them.
    s->rect_ = {0, 0, static_cast<int>(s->pixelSize_.x), static_cast<int>(s->pixelSize_.y)};
    s->id_ = nextSpriteId();
    return s;
}

std::shared_ptr<Sprite> Sprite::fromImage(std::string path, std::shared_ptr<const Image> image, RectI rect,
                                          Vec2 pivot, float pixelsPerUnit) {
    auto s = std::shared_ptr<Sprite>(new Sprite());
    // Keep the rectangle inside the bitmap.
    rect.x = std::clamp(rect.x, 0, image->width);
    rect.y = std::clamp(rect.y, 0, image->height);
    // x is clamped first, so the room left is never negative: at x 90 in an image 100 wide, a w of
    // 30 becomes 10.
    rect.w = std::clamp(rect.w, 0, image->width - rect.x);
    rect.h = std::clamp(rect.h, 0, image->height - rect.y);
    s->path_ = std::move(path);
    s->source_ = Source::bitmap;
    s->image_ = std::move(image);
    s->rect_ = rect;
    s->pixelSize_ = {static_cast<float>(rect.w), static_cast<float>(rect.h)};
    s->pivot_ = pivot;
    s->pixelsPerUnit_ = pixelsPerUnit;
    s->id_ = nextSpriteId();
    return s;
}

}  // namespace platform
