/*
 * Draws a world through one camera in two passes: it first collects the visible sprite renderers,
 * then sorts them and draws from back to front. World rectangles go through the camera's mapping
 * and are flipped to a top-left origin on the way. The clip set at the start keeps drawing inside
 * the camera's part of the output and is lifted at the end.
 */
#include "platform/world_renderer.hpp"

#include <algorithm>
#include <cmath>
#include <typeinfo>

#include "platform/camera.hpp"
#include "platform/renderer.hpp"
#include "platform/sprite.hpp"
#include "platform/sprite_renderer.hpp"
#include "platform/world.hpp"

namespace platform {

namespace {
// The renderer pointer is borrowed from the world and used only within the same drawCameraView()
// call.
struct DrawItem {
    const SpriteRenderer* renderer;
    float z;
    std::size_t order;
};

// World rectangle to pixels of the camera's output, origin top-left.
Rect toPixels(const Camera::ScreenMapping& m, const Rect& world, float outputHeight) {
    const Vec2 a = m.apply({world.x, world.y});
    const Vec2 b = m.apply({world.x + world.w, world.y + world.h});
    // The mapping's y runs up and the output's runs down: in an output 720 high, a top edge at 500
    // lands at 220.
    return {std::min(a.x, b.x), outputHeight - std::max(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
}

void drawTiled(const Camera::ScreenMapping& camera, const SpriteRenderer& s, float outputHeight, Renderer& renderer) {
    const Rect area = s.worldBounds();
    const Vec3 scale = s.gameObject().lossyScale();
    const float tw = s.sprite->size().x * std::fabs(scale.x), th = s.sprite->size().y * std::fabs(scale.y);
    // A tile without size would keep the loops below from advancing; the negated test catches NaN
    // as well.
    if (!(tw > 0 && th > 0)) return;
    // Tiles start at the area's top-left corner, as a wall pattern hangs from the ceiling.
    for (float y = area.y + area.h; y > area.y + 1e-4f; y -= th) {
        // The last row and column are cut to what is left: an area 5 high with tiles of 2 gets
        // rows of 2, 2 and 1. The small tolerance in the loops stops rounding errors from adding a
        // sliver of a tile.
        const float hgt = std::min(th, y - area.y);
        for (float x = area.x; x < area.x + area.w - 1e-4f; x += tw) {
            const float wid = std::min(tw, area.x + area.w - x);
            const Rect world{x, y - hgt, wid, hgt};
            // Whole-pixel edges, shared by neighbouring tiles, so no seam shows between them.
            const Rect px = toPixels(camera, world, outputHeight);
            // Edges are rounded, not sizes: a tile from 10.4 to 20.8 covers 10 to 21, and its
            // neighbour starts at 21.
            const float x0 = std::round(px.x), y0 = std::round(px.y);
            const Rect snapped{x0, y0, std::round(px.x + px.w) - x0, std::round(px.y + px.h) - y0};
            // A cut tile shows the matching part of the sprite instead of squeezing it: 1 of 2
            // units wide takes 0.5 of the picture.
            renderer.drawSprite(*s.sprite, snapped, {0, 0, wid / tw, hgt / th}, s.color);
        }
    }
}
}  // namespace

void drawCameraView(const World& world, const Camera& camera, Renderer& renderer) {
    const Rect pr = camera.pixelRect();
    const float outputHeight = camera.targetTexture ? static_cast<float>(camera.targetTexture->height())
                                                    : static_cast<float>(renderer.outputSize().h);
    // The camera's rectangle counts y from the bottom: the lower half of a 720 high output has
    // pr.y 0 and pr.h 360, and its clip starts at y 360.
    const RectI clip{static_cast<int>(std::lround(pr.x)), static_cast<int>(std::lround(outputHeight - pr.y - pr.h)),
                     static_cast<int>(std::lround(pr.w)), static_cast<int>(std::lround(pr.h))};
    renderer.setClip(clip);
    if (camera.clearBackground)
        renderer.fillRect({static_cast<float>(clip.x), static_cast<float>(clip.y), static_cast<float>(clip.w),
                           static_cast<float>(clip.h)},
                          camera.background);

    // Reused across frames: drawing allocates nothing once the list has grown.
    static std::vector<DrawItem> items;
    items.clear();
    std::size_t order = 0;
    world.forEachActive([&](GameObject& o) {
        // Each layer is one bit of the mask: layer 3 is tested with 8.
        if ((camera.cullingMask & (1u << o.layer())) == 0) return;
        for (const auto& c : o.components()) {
            const Component& candidate = *c;
            // An exact type match, which makes the cast below valid but also leaves out classes
            // derived from SpriteRenderer.
            if (typeid(candidate) != typeid(SpriteRenderer)) continue;
            const auto* s = static_cast<const SpriteRenderer*>(&candidate);
            if (s->enabled && s->sprite && s->color.a > 0) items.push_back({s, o.position().z, order++});
        }
    });
    std::sort(items.begin(), items.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.renderer->sortingOrder != b.renderer->sortingOrder)
            return a.renderer->sortingOrder < b.renderer->sortingOrder;
        if (a.z != b.z) return a.z > b.z;  // farther first
        // The collecting order settles ties, so equal sprites do not swap places between frames
        // although std::sort is not stable.
        return a.order < b.order;
    });

    const Rect view{pr.x, outputHeight - pr.y - pr.h, pr.w, pr.h};
    const Camera::ScreenMapping mapping = camera.screenMapping();
    for (const DrawItem& item : items) {
        const SpriteRenderer& s = *item.renderer;
        if (s.drawMode == SpriteRenderer::DrawMode::tiled) {
            drawTiled(mapping, s, outputHeight, renderer);
            continue;
        }
        const Rect px = toPixels(mapping, s.worldBounds(), outputHeight);
        // Skips sprites wholly outside the view; one that just touches its edge is still drawn.
        if (px.x > view.x + view.w || px.y > view.y + view.h || px.x + px.w < view.x || px.y + px.h < view.y)
            continue;
        // A negative x scale mirrors the sprite, as it mirrors the object's colliders.
        const bool mirrored = s.gameObject().lossyScale().x < 0;
        if (s.rotation != 0 || mirrored)
            renderer.drawSpriteTurned(*s.sprite, px, -s.rotation, mirrored,
                                      s.color);  // the screen's y runs down
        else
            renderer.drawSprite(*s.sprite, px, {0, 0, 1, 1}, s.color);
    }
    // Without this, whatever is drawn next would still be cut to this camera's rectangle.
    renderer.setClip(std::nullopt);
}

}  // namespace platform
