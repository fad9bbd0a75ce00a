#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/images/image.hpp"
#include "platform/math/math.hpp"

namespace platform {

/// A picture to draw: SVG art, rasterised by the renderer at the size it is shown at, or a rectangle of
/// a bitmap. Its natural size is in pixels (SVG user units); divided by pixelsPerUnit it gives the size in
/// world units (100 user units make one world unit by default). The pivot is relative, (0.5, 0.5) the centre.
/// Always held by a shared_ptr (the factories make them so): a renderer that draws later keeps it alive.
class Sprite : public std::enable_shared_from_this<Sprite> {
  public:
    enum class Source { svg, bitmap };

    /// SVG text whose root element carries width and height (or a viewBox). Throws ResourceError if the
    /// size cannot be read.
    static std::shared_ptr<Sprite> fromSvg(std::string path, std::string svg, float pixelsPerUnit = 100);
    /// A rectangle of a bitmap (rows top to bottom).
    static std::shared_ptr<Sprite> fromImage(std::string path, std::shared_ptr<const Image> image, RectI rect,
                                             Vec2 pivot = {0.5f, 0.5f}, float pixelsPerUnit = 100);

    const std::string& path() const { return path_; }
    Source source() const { return source_; }
    const std::string& svg() const { return svg_; }
    const std::shared_ptr<const Image>& image() const { return image_; }
    RectI rect() const { return rect_; }
    /// Natural size in pixels.
    Vec2 pixelSize() const { return pixelSize_; }
    float pixelsPerUnit() const { return pixelsPerUnit_; }
    /// Size in world units.
    Vec2 size() const { return {pixelSize_.x / pixelsPerUnit_, pixelSize_.y / pixelsPerUnit_}; }
    Vec2 pivot() const { return pivot_; }
    /// Unique for the run: renderers key their textures by it.
    std::uint64_t id() const { return id_; }

  private:
    Sprite() = default;
    std::string path_;
    Source source_ = Source::svg;
    std::string svg_;
    std::shared_ptr<const Image> image_;
    RectI rect_;
    Vec2 pixelSize_;
    Vec2 pivot_{0.5f, 0.5f};
    float pixelsPerUnit_ = 100;
    std::uint64_t id_ = 0;
};

/// An ordered list of named sprites ("wallTiles/3", "MenuItems/ikone").
struct SpriteSheet {
    struct Entry {
        std::string name;
        std::shared_ptr<const Sprite> sprite;
    };
    std::vector<Entry> sprites;

    /// The first sprite of that name, in sheet order.
    std::shared_ptr<const Sprite> find(const std::string& name) const {
        for (const auto& e : sprites)
            if (e.name == name)
                return e.sprite;
        return nullptr;
    }
};

/// Reads the natural size of an SVG document from its root element; false if it has none, or one that is
/// not finite, not positive or beyond 65536 pixels a side.
bool svgNaturalSize(const std::string& svg, Vec2& size);

}  // namespace platform
