/*
 * Paints a synthetic room picture at the requested size, entirely in code. cartoonRoom lays out
 * the scene from back to front, and each roundRect or ellipse hands draw a distance function that
 * is negative inside the shape. draw turns that distance into pixel coverage and blends the
 * colours into one shared RGBA image, which is converted to the wanted format only at the end.
 * Later shapes cover earlier ones, so the order of the calls is part of the picture. Changing a
 * shape, the order or the random sequence changes the pixels, and results measured on them stop
 * being comparable.
 */
#pragma once
// A stand-in for a room capture: flat-coloured cartoon art with dark outlines and anti-aliased edges on
// a softly shaded wall and a plank floor, which is what the encoders and rescalers see in the game.
// Deterministic, so sizes and times compare across runs.

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/image.hpp"

namespace bench {

class CartoonPainter {
  public:
    // The height sets the scale and must be above zero, because draw and cartoonRoom both divide
    // by u_.
    explicit CartoonPainter(int w, int h) : image_(w, h, platform::PixelFormat::RGBA32), u_(h / 1080.0f) {}

    // Painting is done in RGBA32 whatever the output format, so the blending arithmetic is the
    // same for every format.
    platform::Image take(platform::PixelFormat format) { return image_.converted(format); }
    float unit() const { return u_; }
    int width() const { return image_.width; }
    int height() const { return image_.height; }

    // Callers fill this by position in braces, so the field order matters: top, bottom, alpha,
    // outline, outlineWidth.
    struct Paint {
        platform::Rgba8 top, bottom;  // a vertical gradient over the shape's box; equal for a flat fill
        float alpha = 1;
        platform::Rgba8 outline{60, 40, 30, 255};
        float outlineWidth = 0;  // in units of 1/1080 of the picture height
    };
    static Paint flat(platform::Rgba8 c, float outlineWidth = 4) {
        return {c, c, 1, {60, 40, 30, 255}, outlineWidth};
    }

    // Shapes in units of 1/1080 of the picture height, centre and half sizes.
    void roundRect(float cx, float cy, float hw, float hh, float radius, const Paint& paint) {
        // Signed distance to a rounded box: the square root measures outside the inner box, the
        // min term gives the depth inside it. With hw 90 and radius 6, the middle of the right
        // edge has qx = 6, giving 6 + 0 - 6 = 0. The radius must not exceed either half size.
        draw(cx, cy, hw, hh, paint, [=](float px, float py) {
            const float qx = std::abs(px - cx) - (hw - radius), qy = std::abs(py - cy) - (hh - radius);
            const float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
            return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - radius;
        });
    }
    void ellipse(float cx, float cy, float rx, float ry, const Paint& paint) {
        // Exact for a circle, approximate for a stretched ellipse: depth along the longer axis is
        // scaled down, so the outline thickens there. The rug (420 by 70, outline 5) gets about 5
        // * 420 / 70 = 30 units at its left and right ends.
        draw(cx, cy, rx, ry, paint, [=](float px, float py) {
            const float nx = (px - cx) / rx, ny = (py - cy) / ry;
            return (std::sqrt(nx * nx + ny * ny) - 1) * std::min(rx, ry);
        });
    }

  private:
    template <typename Distance>
    void draw(float cx, float cy, float hw, float hh, const Paint& p, const Distance& distance) {
        const float pad = p.outlineWidth + 2;
        // The box is clipped to the picture, so shapes may hang over its edges; one wholly outside
        // gives an empty loop or no coverage.
        const int x0 = std::max(0, static_cast<int>((cx - hw - pad) * u_));
        const int x1 = std::min(image_.width - 1, static_cast<int>((cx + hw + pad) * u_) + 1);
        const int y0 = std::max(0, static_cast<int>((cy - hh - pad) * u_));
        const int y1 = std::min(image_.height - 1, static_cast<int>((cy + hh + pad) * u_) + 1);
        for (int y = y0; y <= y1; ++y) {
            // Measured at the pixel's centre; the clamp is needed because the padded box has rows
            // above and below the shape.
            const float t = std::clamp(((y + 0.5f) / u_ - (cy - hh)) / (2 * hh), 0.0f, 1.0f);
            const platform::Rgba8 fill = mix(p.top, p.bottom, t);
            for (int x = x0; x <= x1; ++x) {
                // Distance in pixels: the edge is smoothed over one pixel, as a rasterised SVG's is.
                const float d = distance((x + 0.5f) / u_, (y + 0.5f) / u_) * u_;
                // Coverage is 1 from half a pixel inside the edge, 0.5 on it and 0 from half a
                // pixel outside.
                const float edge = std::clamp(0.5f - d, 0.0f, 1.0f);
                if (edge <= 0)
                    continue;
                // The outline colour goes under the whole shape and the fill then covers all but a
                // rim. Skipping it at zero width keeps that colour from showing through
                // translucent fills such as the stripes and shadows.
                if (p.outlineWidth > 0)
                    blend(x, y, p.outline, edge * p.alpha);
                // The fill is inset by the outline width: at 1080 pixels high with width 4, d = -2
                // is pure outline, d = -4 half fill and d = -5 all fill.
                blend(x, y, fill, std::clamp(0.5f - d - p.outlineWidth * u_, 0.0f, 1.0f) * p.alpha);
            }
        }
    }
    // t must lie in 0 to 1 to stay within a byte. The result is opaque: the alpha of both colours
    // is ignored, and transparency comes only from blend's a.
    static platform::Rgba8 mix(platform::Rgba8 a, platform::Rgba8 b, float t) {
        auto m = [t](std::uint8_t x, std::uint8_t y) {
            return static_cast<std::uint8_t>(std::lround(x + (y - x) * t));
        };
        return {m(a.r, b.r), m(a.g, b.g), m(a.b, b.b), 255};
    }
    void blend(int x, int y, platform::Rgba8 c, float a) {
        if (a <= 0)
            return;
        image_.setPixel(x, y, mix(image_.pixel(x, y), c, a));
    }

    platform::Image image_;
    float u_;
};

/// The whole width of a furnished room at w x h pixels, in `format`.
inline platform::Image cartoonRoom(int w, int h, platform::PixelFormat format) {
    using platform::Rgba8;
    CartoonPainter p(w, h);
    // W is the width in the same units: 512 x 256 gives 2160. A wider picture gets more stripes
    // and planks, while the furniture keeps its proportions and moves apart.
    const float W = w / p.unit(), H = 1080, floorY = 0.72f * H;
    std::uint32_t seed = 12345;
    // A linear congruential generator that relies on unsigned wrap-around. The shift drops the low
    // bits, which repeat soonest; the result is 0 to n - 1.
    auto next = [&seed](int n) {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<int>((seed >> 8) % static_cast<std::uint32_t>(n));
    };

    // Wall: a soft gradient, wallpaper stripes and dots.
    p.roundRect(W / 2, floorY / 2, W / 2, floorY / 2, 0,
                {{250, 228, 198, 255}, {236, 204, 168, 255}, 1, {}, 0});
    for (float x = 30; x < W; x += 90) {
        p.roundRect(x, floorY / 2, 16, floorY / 2, 0,
                    {{232, 190, 160, 255}, {222, 176, 146, 255}, 0.6f, {}, 0});
        for (float y = 45; y < floorY; y += 90)
            p.ellipse(x + 45, y, 7, 7, CartoonPainter::flat({214, 120, 110, 255}, 0));
    }
    // Floor: planks with dark joints.
    const Rgba8 planks[] = {{186, 124, 78, 255}, {176, 116, 72, 255}, {194, 132, 84, 255}};
    int plank = 0;
    for (float y = floorY; y < H; y += 54, ++plank) {
        // Shifts the joints by 0, 140 or 280 units, repeating every third row. As x stays above
        // -420, x / 420 truncates to 0 at the left edge and the colour index never goes negative.
        const float offset = (plank % 3) * 140.0f;
        for (float x = -offset; x < W; x += 420)
            p.roundRect(x + 210, y + 27, 210, 27, 3,
                        {planks[(plank + static_cast<int>(x / 420)) % 3],
                         planks[(plank + 1) % 3],
                         1,
                         {120, 76, 44, 255},
                         2.5f});
    }
    // Covers the seam between wall and floor; the extra 10 units push its outlined ends out of the
    // picture.
    p.roundRect(W / 2, floorY, W / 2 + 10, 16, 2, CartoonPainter::flat({246, 240, 230, 255}));

    // Windows with sky and curtains.
    for (const float cx : {0.18f * W, 0.74f * W}) {
        p.roundRect(cx, 330, 190, 220, 14,
                    {{150, 205, 245, 255}, {214, 238, 252, 255}, 1, {70, 50, 40, 255}, 10});
        p.roundRect(cx, 330, 6, 210, 0, CartoonPainter::flat({250, 250, 250, 255}, 3));
        p.roundRect(cx, 330, 180, 6, 0, CartoonPainter::flat({250, 250, 250, 255}, 3));
        p.ellipse(cx + 80, 250, 60, 30, CartoonPainter::flat({255, 255, 255, 255}, 0));
        for (const float side : {-1.0f, 1.0f})
            p.roundRect(cx + side * 215, 340, 45, 250, 30, CartoonPainter::flat({232, 120, 150, 255}, 5));
        // Drawn last so that the rod, 81 to 109, covers the curtain tops at 90.
        p.roundRect(cx, 95, 280, 14, 7, CartoonPainter::flat({150, 96, 60, 255}));
    }
    // Picture frames.
    for (const float cx : {0.42f * W, 0.56f * W, 0.92f * W}) {
        p.roundRect(cx, 300, 90, 70, 6, CartoonPainter::flat({200, 150, 80, 255}, 6));
        p.roundRect(cx, 300, 70, 50, 0,
                    {{120, 190, 230, 255}, {110, 180, 110, 255}, 1, {60, 40, 30, 255}, 2});
        p.ellipse(cx - 20, 285, 14, 14, CartoonPainter::flat({250, 210, 80, 255}, 2));
    }
    // Rug and furniture with their shadows.
    p.ellipse(0.47f * W, 950, 420, 70,
              {{120, 170, 200, 255}, {100, 150, 180, 255}, 1, {60, 90, 120, 255}, 5});
    p.ellipse(0.47f * W, 950, 330, 45, CartoonPainter::flat({240, 220, 150, 255}, 3));
    // Call it before drawing the piece it belongs to, or the shadow darkens that piece. At 0.18 a
    // channel of 200 becomes 164.
    auto shadow = [&](float cx, float cy, float rx) {
        p.ellipse(cx, cy, rx, rx * 0.12f, {{0, 0, 0, 255}, {0, 0, 0, 255}, 0.18f, {}, 0});
    };
    // Bed.
    const float bed = 0.11f * W;
    shadow(bed + 40, 985, 330);
    p.roundRect(bed - 230, 680, 30, 290, 20, CartoonPainter::flat({150, 96, 60, 255}, 5));
    p.roundRect(bed + 40, 860, 290, 110, 26,
                {{246, 246, 250, 255}, {226, 226, 236, 255}, 1, {60, 40, 30, 255}, 5});
    p.roundRect(bed + 80, 880, 250, 90, 22,
                {{120, 160, 220, 255}, {96, 136, 200, 255}, 1, {40, 50, 90, 255}, 5});
    for (float x = bed - 120; x < bed + 320; x += 60)
        p.ellipse(x, 880, 12, 12, CartoonPainter::flat({250, 240, 120, 255}, 0));
    p.ellipse(bed - 150, 760, 70, 40, CartoonPainter::flat({255, 250, 240, 255}));
    // Sofa.
    const float sofa = 0.47f * W;
    shadow(sofa, 985, 300);
    p.roundRect(sofa, 760, 280, 100, 40, CartoonPainter::flat({226, 96, 90, 255}, 6));
    p.roundRect(sofa, 880, 300, 70, 30, CartoonPainter::flat({210, 80, 76, 255}, 6));
    for (const float side : {-1.0f, 1.0f}) {
        p.roundRect(sofa + side * 300, 840, 40, 110, 30, CartoonPainter::flat({200, 72, 70, 255}, 6));
        p.ellipse(sofa + side * 140, 790, 80, 50, CartoonPainter::flat({250, 210, 90, 255}, 5));
    }
    // Table with a lamp.
    const float table = 0.66f * W;
    shadow(table, 985, 200);
    p.roundRect(table, 800, 200, 18, 8, CartoonPainter::flat({170, 110, 64, 255}, 5));
    for (const float side : {-1.0f, 1.0f})
        p.roundRect(table + side * 170, 890, 14, 90, 4, CartoonPainter::flat({150, 96, 56, 255}, 4));
    p.roundRect(table + 80, 740, 12, 45, 4, CartoonPainter::flat({90, 90, 100, 255}, 3));
    p.roundRect(table + 80, 670, 70, 45, 20, CartoonPainter::flat({250, 236, 150, 255}, 5));
    p.ellipse(table - 60, 770, 40, 28, CartoonPainter::flat({120, 200, 150, 255}, 4));
    // Bookshelf with books.
    const float shelf = 0.88f * W;
    shadow(shelf, 990, 220);
    p.roundRect(shelf, 700, 200, 290, 10, CartoonPainter::flat({160, 104, 62, 255}, 6));
    for (int row = 0; row < 4; ++row) {
        const float y = 470 + row * 140.0f;
        p.roundRect(shelf, y + 60, 180, 8, 2, CartoonPainter::flat({130, 84, 50, 255}, 3));
        // The step is each book's random width, 14 to 27, plus a gap of 3, so the last may pass
        // the board's end but stays inside the case.
        for (float x = shelf - 170; x < shelf + 160;) {
            const float bw = 14 + static_cast<float>(next(14));
            const float bh = 40 + static_cast<float>(next(14));
            // Braces evaluate left to right, so the three draws reach red, green and blue in a
            // fixed order.
            const Rgba8 c{static_cast<std::uint8_t>(60 + next(190)),
                          static_cast<std::uint8_t>(60 + next(190)),
                          static_cast<std::uint8_t>(60 + next(190)), 255};
            // The bottom edge is y + 52 whatever bh is, which is the top of the board at y + 60.
            p.roundRect(x + bw / 2, y + 52 - bh, bw / 2, bh, 3, CartoonPainter::flat(c, 3));
            x += bw + 3;
        }
    }
    // Plant in a pot.
    const float plant = 0.3f * W;
    shadow(plant, 990, 90);
    for (int leaf = 0; leaf < 9; ++leaf)
        p.ellipse(plant - 80 + leaf * 20.0f, 700 - (leaf % 3) * 40.0f, 45, 80,
                  CartoonPainter::flat({static_cast<std::uint8_t>(90 + leaf * 8), 170, 90, 255}, 4));
    p.roundRect(plant, 900, 70, 85, 18, CartoonPainter::flat({200, 110, 70, 255}, 5));
    return p.take(format);
}

}  // namespace bench
