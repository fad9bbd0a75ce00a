#include "platform/scene/world_renderer.hpp"

#include <algorithm>
#include <cmath>
#include <optional>
#include <typeinfo>
#include <utility>
#include <vector>

#include "platform/images/sprite.hpp"
#include "platform/render/renderer.hpp"
#include "platform/scene/camera.hpp"
#include "platform/scene/sprite_renderer.hpp"
#include "platform/scene/world.hpp"

namespace platform {

namespace {
struct DrawItem {
    const SpriteRenderer* renderer;
    float z;
    std::size_t order;
};

// World rectangle to pixels of the camera's output, origin top-left.
Rect toPixels(const Camera::ScreenMapping& m, const Rect& world, float outputHeight) {
    const Vec2 a = m.apply({world.x, world.y});
    const Vec2 b = m.apply({world.x + world.w, world.y + world.h});
    return {std::min(a.x, b.x), outputHeight - std::max(a.y, b.y), std::fabs(b.x - a.x),
            std::fabs(b.y - a.y)};
}

// Calls tile(pixels, source) for each tile of a tiled sprite: its rectangle in pixels of the output, not
// yet snapped to whole pixels, and the part of the picture it shows.
template <typename Tile>
void forEachTile(const Camera::ScreenMapping& camera, const SpriteRenderer& s, float outputHeight,
                 Tile&& tile) {
    const Rect area = s.worldBounds();
    const Vec3 scale = s.gameObject().lossyScale();
    const float tw = s.sprite->size().x * std::fabs(scale.x), th = s.sprite->size().y * std::fabs(scale.y);
    if (!(tw > 0 && th > 0))
        return;
    // Tiles start at the area's top-left corner, as a wall pattern hangs from the ceiling.
    for (float y = area.y + area.h; y > area.y + 1e-4f; y -= th) {
        const float hgt = std::min(th, y - area.y);
        for (float x = area.x; x < area.x + area.w - 1e-4f; x += tw) {
            const float wid = std::min(tw, area.x + area.w - x);
            const Rect world{x, y - hgt, wid, hgt};
            tile(toPixels(camera, world, outputHeight), Rect{0, 0, wid / tw, hgt / th});
        }
    }
}

// Whole-pixel edges, shared by neighbouring tiles, so no seam shows between them.
Rect snapped(const Rect& px) {
    const float x0 = std::round(px.x), y0 = std::round(px.y);
    return {x0, y0, std::round(px.x + px.w) - x0, std::round(px.y + px.h) - y0};
}

void drawTiled(const Camera::ScreenMapping& camera, const SpriteRenderer& s, float outputHeight,
               Renderer& renderer) {
    forEachTile(camera, s, outputHeight, [&](const Rect& px, const Rect& source) {
        renderer.drawSprite(*s.sprite, snapped(px), source, s.color);
    });
}

// The sprites of the camera's layers that draw something, in the world's order.
void gather(const World& world, const Camera& camera, std::vector<DrawItem>& items) {
    items.clear();
    std::size_t order = 0;
    world.forEachActive([&](GameObject& o) {
        if ((camera.cullingMask & (1u << o.layer())) == 0)
            return;
        for (const auto& c : o.components()) {
            const Component& candidate = *c;
            if (typeid(candidate) != typeid(SpriteRenderer))
                continue;
            const auto* s = static_cast<const SpriteRenderer*>(&candidate);
            if (s->enabled && s->sprite && s->color.a > 0)
                items.push_back({s, o.position().z, order++});
        }
    });
}

// The pixels of the output the camera draws into, origin top-left, and that output's height.
struct View {
    Rect rect;
    float outputHeight;
};
View viewOf(const Camera& camera, const Renderer& renderer) {
    const Rect pr = camera.pixelRect();
    const float outputHeight = camera.targetTexture ? static_cast<float>(camera.targetTexture->height())
                                                    : static_cast<float>(renderer.outputSize().h);
    return {{pr.x, outputHeight - pr.y - pr.h, pr.w, pr.h}, outputHeight};
}

// The whole-pixel widths a span `width` pixels wide takes when its left edge lies anywhere from `from` to
// `to` and both its edges are rounded to the nearest pixel, as tiles are.
std::vector<float> snappedWidths(float from, float to, float width) {
    auto at = [width](float left) { return std::round(left + width) - std::round(left); };
    std::vector<float> points{from, to};
    if (to - from >= 1) {
        points = {std::floor(width), std::ceil(width)};
    } else {
        // Less than a pixel of travel: the width changes only where one edge crosses half a pixel.
        std::vector<float> edges{from, to};
        for (const float offset : {0.0f, width}) {
            const float half = std::floor(from + offset + 0.5f) + 0.5f - offset;
            if (half > from && half < to)
                edges.push_back(half);
        }
        std::sort(edges.begin(), edges.end());
        for (std::size_t i = 0; i + 1 < edges.size(); ++i) points.push_back((edges[i] + edges[i + 1]) / 2);
        for (float& p : points) p = at(p);
    }
    std::sort(points.begin(), points.end());
    points.erase(std::unique(points.begin(), points.end()), points.end());
    return points;
}
}  // namespace

void drawCameraView(const World& world, const Camera& camera, Renderer& renderer) {
    const View v = viewOf(camera, renderer);
    const Rect& view = v.rect;
    const RectI clip{static_cast<int>(std::lround(view.x)), static_cast<int>(std::lround(view.y)),
                     static_cast<int>(std::lround(view.w)), static_cast<int>(std::lround(view.h))};
    renderer.setClip(clip);
    if (camera.clearBackground)
        renderer.fillRect({static_cast<float>(clip.x), static_cast<float>(clip.y), static_cast<float>(clip.w),
                           static_cast<float>(clip.h)},
                          camera.background);

    // Reused across frames: drawing allocates nothing once the list has grown.
    static std::vector<DrawItem> items;
    gather(world, camera, items);
    std::sort(items.begin(), items.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.renderer->sortingOrder != b.renderer->sortingOrder)
            return a.renderer->sortingOrder < b.renderer->sortingOrder;
        if (a.z != b.z)
            return a.z > b.z;  // farther first
        return a.order < b.order;
    });

    const Camera::ScreenMapping mapping = camera.screenMapping();
    for (const DrawItem& item : items) {
        const SpriteRenderer& s = *item.renderer;
        if (s.drawMode == SpriteRenderer::DrawMode::tiled) {
            drawTiled(mapping, s, v.outputHeight, renderer);
            continue;
        }
        const Rect px = toPixels(mapping, s.worldBounds(), v.outputHeight);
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
    renderer.setClip(std::nullopt);
}

void prepareCameraReach(const World& world, const Camera& camera, Renderer& renderer, float fromX,
                        float toX) {
    const View v = viewOf(camera, renderer);
    const Rect& view = v.rect;
    const Camera::ScreenMapping mapping = camera.screenMapping();
    // With the camera at x' instead of x, everything it shows lies (x - x') * scaleX pixels over.
    const float x = camera.gameObject().position().x;
    const float lo = std::min(x - fromX, x - toX) * mapping.scaleX,
                hi = std::max(x - fromX, x - toX) * mapping.scaleX;
    struct Wanted {
        float shift;  // the least the view moves before it shows this
        const Sprite* sprite;
        Rect destination, source;
    };
    std::vector<Wanted> wanted;
    // The shifts within reach that bring `px` into view (edges touching count, as in drawing), or none.
    auto reach = [&](const Rect& px) -> std::optional<std::pair<float, float>> {
        if (px.y > view.y + view.h || px.y + px.h < view.y)
            return std::nullopt;
        const float from = std::max(lo, view.x - (px.x + px.w)), to = std::min(hi, view.x + view.w - px.x);
        if (from > to)
            return std::nullopt;
        return std::pair{from, to};
    };
    auto want = [&](const Sprite& sprite, const std::pair<float, float>& shifts, const Rect& px,
                    const Rect& source) {
        const float least = shifts.first > 0 ? shifts.first : shifts.second < 0 ? -shifts.second : 0;
        wanted.push_back({least, &sprite, px, source});
    };
    std::vector<DrawItem> items;
    gather(world, camera, items);
    for (const DrawItem& item : items) {
        const SpriteRenderer& s = *item.renderer;
        if (s.drawMode != SpriteRenderer::DrawMode::tiled) {
            const Rect px = toPixels(mapping, s.worldBounds(), v.outputHeight);
            if (const auto shifts = reach(px))
                want(*s.sprite, *shifts, px, {0, 0, 1, 1});
            continue;
        }
        // A tile is drawn a pixel narrower or wider depending on where its edges fall as the view moves.
        forEachTile(mapping, s, v.outputHeight, [&](const Rect& px, const Rect& source) {
            const auto shifts = reach(px);
            if (!shifts)
                return;
            const Rect whole = snapped(px);
            for (const float w : snappedWidths(px.x + shifts->first, px.x + shifts->second, px.w))
                want(*s.sprite, *shifts, {whole.x, whole.y, w, whole.h}, source);
        });
    }
    std::stable_sort(wanted.begin(), wanted.end(),
                     [](const Wanted& a, const Wanted& b) { return a.shift < b.shift; });
    for (const Wanted& w : wanted) renderer.prepareSprite(*w.sprite, w.destination, w.source);
}

}  // namespace platform
