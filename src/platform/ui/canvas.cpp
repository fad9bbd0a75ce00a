/*
 * Lays a tree of widgets out in screen pixels, then draws it and finds what a pointer hits.
 * layout() walks the object tree depth first, handing each parent's geometry, clip and group state
 * down in a Frame, and records one Node per rectangle in nodes_. draw() reads that list forwards
 * and hitTest() backwards, so the widget drawn last is hit first. Button hit areas are worked out
 * from the nodes when first asked for, and each layout() discards them. Node indices therefore
 * hold only until the next layout().
 */
#include "platform/ui/canvas.hpp"

#include <algorithm>
#include <cmath>

#include "platform/render/renderer.hpp"
#include "platform/scene/engine.hpp"
#include "platform/scene/json_fields.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/graphic.hpp"
#include "platform/ui/horizontal_layout.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/scroll_view.hpp"
#include "platform/ui/ui_system.hpp"
#include "platform/ui/widget_group.hpp"

namespace platform::ui {

namespace {
// The right and top edges are outside, so of two rectangles that share an edge only one takes a
// point on it.
bool contains(const Rect& r, Vec2 p) {
    return p.x >= r.x && p.y >= r.y && p.x < r.x + r.w && p.y < r.y + r.h;
}

// Rectangles that do not meet give size 0, not a negative one: spans 0..10 and 20..30 give x 20, w
// 0. Callers test for that.
Rect intersect(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// A child the layout places: active, not being removed, with a rectangle.
RectTransform* laidOut(const GameObject& o) {
    if (!o.activeSelf() || o.destroyPending())
        return nullptr;
    return o.getComponent<RectTransform>();
}

// Size from the anchors' span and sizeDelta; a fitting layout makes the width its children's.
Vec2 sizeOf(RectTransform& rt, Vec2 parentSize) {
    // Anchors 0 to 1 in a parent 400 wide with sizeDelta -20 give 380; equal anchors leave
    // sizeDelta alone as the size.
    Vec2 size{(rt.anchorMax.x - rt.anchorMin.x) * parentSize.x + rt.sizeDelta.x,
              (rt.anchorMax.y - rt.anchorMin.y) * parentSize.y + rt.sizeDelta.y};
    const HorizontalLayout* layout = rt.parts().layout;
    if (layout && layout->enabled && layout->fitWidth) {
        float width = layout->paddingLeft + layout->paddingRight;
        int n = 0;
        for (GameObject* child : rt.gameObject().children())
            if (RectTransform* c = laidOut(*child)) {
                // Recursive, so a fitting strip inside this one is measured by its own children
                // first.
                width += sizeOf(*c, size).x;
                ++n;
            }
        if (n > 1)
            width += layout->spacing * static_cast<float>(n - 1);
        // Adding the difference makes the next pass arrive at the same width: with equal anchors,
        // sizeDelta 100 and children needing 340, it becomes 340 and the next difference is 0.
        rt.sizeDelta.x += width - size.x;  // kept, so code reading the strip's size sees it
        size.x = width;
    }
    return size;
}

// Flips to a top-left origin and rounds outwards, so no partly covered pixel is lost. On a screen
// 1080 high, y 100 with h 50 becomes rows 930 to 980.
RectI toPixels(const Rect& r, float screenHeight) {
    const int x0 = static_cast<int>(std::floor(r.x)), x1 = static_cast<int>(std::ceil(r.x + r.w));
    const int y0 = static_cast<int>(std::floor(screenHeight - r.y - r.h)),
              y1 = static_cast<int>(std::ceil(screenHeight - r.y));
    return {x0, y0, x1 - x0, y1 - y0};
}
}  // namespace

struct Canvas::Frame {
    Vec2 world;  // the parent's pivot in screen pixels
    Vec2 scale;  // the parent's lossy scale
    Vec2 size;   // the parent's rectangle, in its own units
    Vec2 pivot;
    Rect clip;
    float alpha;
    bool interactable;
    bool blocksRaycasts;
    int node;
    // Null directly under the canvas and below an object without a rectangle, so a layout or
    // scroll view places only its direct children.
    const RectTransform::Parts* parts;  // the parent's, when it has a rectangle
};

Rect Canvas::area() const {
    const Screen& s = engine().screen();
    const float w = static_cast<float>(s.width), h = static_cast<float>(s.height);
    // A banner taller than half the screen is no screen's: the area keeps at least that half.
    const float banner = clearOfBanner ? std::clamp(s.bannerHeight(), 0.0f, h / 2) : 0;
    return {0, banner, w, h - banner};
}

float Canvas::scaleFactor() const {
    const Rect a = area();
    if (a.w <= 0 || a.h <= 0)
        return 1;
    const float byWidth = std::log2(a.w / referenceResolution.x);
    const float byHeight = std::log2(a.h / referenceResolution.y);
    if (showWhole)
        return std::exp2(std::min(byWidth, byHeight));
    // Blending the logarithms treats doubling and halving as equal steps: ratios 2 and 0.5 at
    // match 0.5 give 1, where a plain average would give 1.25.
    return std::exp2(byWidth + (byHeight - byWidth) * matchWidthOrHeight);
}

void Canvas::layout() {
    nodes_.clear();
    const Screen& s = engine().screen();
    const float w = static_cast<float>(s.width), h = static_cast<float>(s.height);
    const Rect a = area();
    const Vec2 centre{a.x + a.w / 2, a.y + a.h / 2};
    // Must be set before the children are laid out, since fitGraphicHeight() measures with it.
    scale_ = scaleFactor();
    GameObject& o = gameObject();
    o.localScale = {scale_, scale_, 1};
    o.setPosition({centre.x, centre.y, 0});
    screen_ = {0, 0, w, h};
    // The root frame is the area in reference units: 2400 x 1080 pixels against 1920 x 1080,
    // matched by width, has scale 1.25 and size 1920 x 864. The clip is the whole screen even when
    // the area leaves out the banner.
    layoutChildren(o, Frame{centre,
                            {scale_, scale_},
                            {a.w / scale_, a.h / scale_},
                            {0.5f, 0.5f},
                            screen_,
                            1,
                            true,
                            true,
                            -1,
                            nullptr});
    hits_.clear();
}

const Rect& Canvas::hitArea(int node) const {
    // layout() empties hits_, so a differing length means the areas belong to no current layout
    // and must be made again.
    if (hits_.size() != nodes_.size())
        growButtonHits();
    return hits_[static_cast<std::size_t>(node)];
}

void Canvas::growButtonHits() const {
    hits_.clear();
    for (const Node& n : nodes_) hits_.push_back(n.screen);
    // 48 dp is 96 pixels at 320 dpi.
    const float side = kMinHitDp * engine().screen().dpi / 160;
    struct Shown {
        std::size_t node;
        Rect bounds;  // what shows of the screen around it
    };
    std::vector<Shown> shown;
    for (std::size_t i = 0; i < nodes_.size(); ++i) {
        const Node& n = nodes_[i];
        const Button* b = n.rect->parts().button;
        const Rect bounds = intersect(screen_, n.clip);
        const Rect visible = intersect(n.screen, bounds);
        // Hidden or fully clipped buttons neither grow nor hold back their neighbours. One that is
        // merely not interactable still does both, as it is on show.
        if (b && b->enabled && n.alpha > 0 && n.blocksRaycasts && visible.w > 0 && visible.h > 0)
            shown.push_back({i, bounds});
    }
    // Within `side` of each other, two buttons could take the same press.
    auto near = [side](const Rect& a, const Rect& b) {
        return a.x - side < b.x + b.w + side && b.x - side < a.x + a.w + side &&
               a.y - side < b.y + b.h + side && b.y - side < a.y + a.h + side;
    };
    // One axis: [lo, lo + size) grown to `side`, as near centred as [min, max) lets it be, never
    // uncovering the picture.
    auto grow = [side](float lo, float size, float min, float max) {
        // With side 96, a button at 10 of size 40 and limits 0 to 1000 would centre at -18; it is
        // moved to 0 and covers 0 to 96.
        const float want = std::max(size, side);
        const float start = std::clamp(lo - (want - size) / 2, min, std::max(min, max - want));
        return std::pair{std::min(lo, std::max(lo + size - want, start)), want};
    };
    for (const Shown& g : shown) {
        const Rect& r = nodes_[g.node].screen;
        float x0 = g.bounds.x, x1 = g.bounds.x + g.bounds.w, y0 = g.bounds.y, y1 = g.bounds.y + g.bounds.h;
        for (const Shown& o : shown) {
            const Rect& q = nodes_[o.node].screen;
            if (&o == &g || !near(r, q))
                continue;
            // Stop at the middle of the gap between the pictures, on the axis where the gap is wider; the
            // neighbour stops at the same line. Pictures that overlap keep their own overlap.
            const float gapX = std::max(q.x - (r.x + r.w), r.x - (q.x + q.w));
            const float gapY = std::max(q.y - (r.y + r.h), r.y - (q.y + q.h));
            if (gapX < 0 && gapY < 0)
                continue;
            if (gapX >= gapY) {
                if (q.x >= r.x + r.w)
                    x1 = std::min(x1, r.x + r.w + gapX / 2);
                else
                    x0 = std::max(x0, r.x - gapX / 2);
            } else if (q.y >= r.y + r.h) {
                y1 = std::min(y1, r.y + r.h + gapY / 2);
            } else {
                y0 = std::max(y0, r.y - gapY / 2);
            }
        }
        const auto [x, w] = grow(r.x, r.w, x0, x1);
        const auto [y, h] = grow(r.y, r.h, y0, y1);
        // grow() returns the full wanted size even where the limits are closer together, so the
        // cut here is what keeps neighbours apart: limits 90 to 110 leave 20 pixels of the 96.
        hits_[g.node] = intersect({x, y, w, h}, {x0, y0, x1 - x0, y1 - y0});
    }
}

void Canvas::layoutChildren(GameObject& object, const Frame& f) {
    // Local coordinates have their origin at the parent's pivot: a width of 200 with pivot 0.5
    // runs from -100 to 100.
    const Vec2 parentMin{-f.pivot.x * f.size.x, -f.pivot.y * f.size.y};
    const Vec2 parentMax{parentMin.x + f.size.x, parentMin.y + f.size.y};
    const HorizontalLayout* layout =
        f.parts && f.parts->layout && f.parts->layout->enabled ? f.parts->layout : nullptr;
    ScrollView* scroll =
        f.parts && f.parts->scrollView && f.parts->scrollView->enabled ? f.parts->scrollView : nullptr;
    GameObject* content = scroll ? scroll->content() : nullptr;
    float cursor = layout ? parentMin.x + layout->paddingLeft : 0;

    for (GameObject* child : object.children()) {
        if (!child->activeSelf() || child->destroyPending())
            continue;
        RectTransform* rt = child->getComponent<RectTransform>();
        if (!rt) {
            // An object without a rectangle passes its parent's on, moved and scaled by its transform.
            const Vec2 world{f.world.x + child->localPosition.x * f.scale.x,
                             f.world.y + child->localPosition.y * f.scale.y};
            // Size, pivot, clip and node stay those of the nearest rectangle above, so anchors
            // further down still refer to it.
            Frame pass = f;
            pass.world = world;
            pass.scale = {f.scale.x * child->localScale.x, f.scale.y * child->localScale.y};
            pass.parts = nullptr;
            layoutChildren(*child, pass);
            continue;
        }
        // Width comes before height, because a fitted text's height depends on the width it wraps
        // in. Both must be final before the pivot is placed.
        Vec2 size = sizeOf(*rt, f.size);
        fitGraphicHeight(*rt, size);
        Vec2 local;
        if (layout) {
            // A layout ignores the child's anchoredPosition. With padding 10, spacing 8 and two
            // children 100 wide at pivot 0.5, the pivots land 60 and 168 from the left edge.
            local.x = cursor + rt->pivot.x * size.x;
            const float top = parentMax.y - layout->paddingTop, bottom = parentMin.y + layout->paddingBottom;
            switch (layout->childAlignment) {
                case HorizontalLayout::Alignment::upper:
                    local.y = top - (1 - rt->pivot.y) * size.y;
                    break;
                case HorizontalLayout::Alignment::lower:
                    local.y = bottom + rt->pivot.y * size.y;
                    break;
                case HorizontalLayout::Alignment::middle:
                    local.y = (top + bottom) / 2 + (rt->pivot.y - 0.5f) * size.y;
                    break;
            }
            cursor += size.x + layout->spacing;
        } else {
            const Vec2 lo{parentMin.x + rt->anchorMin.x * f.size.x, parentMin.y + rt->anchorMin.y * f.size.y};
            const Vec2 hi{parentMin.x + rt->anchorMax.x * f.size.x, parentMin.y + rt->anchorMax.y * f.size.y};
            local = {lo.x + (hi.x - lo.x) * rt->pivot.x + rt->anchoredPosition.x,
                     lo.y + (hi.y - lo.y) * rt->pivot.y + rt->anchoredPosition.y};
        }
        // Overrides the position found above on each axis that scrolls. Position y 1 shows the top
        // and 0 the bottom: content 1000 high in a view of 300 has range 700, and at 0 its top
        // sits 700 above the view's. Content that fits has range 0 and stays at the left or top
        // edge.
        if (child == content) {
            const Vec2 range{std::max(0.0f, size.x - f.size.x), std::max(0.0f, size.y - f.size.y)};
            if (scroll->horizontal)
                local.x = parentMin.x - scroll->position_.x * range.x + rt->pivot.x * size.x;
            if (scroll->vertical)
                local.y = parentMax.y + (1 - scroll->position_.y) * range.y - (1 - rt->pivot.y) * size.y;
            scroll->range_ = range;
            scroll->pixelsPerUnit_ = f.scale;
        }
        child->localPosition.x = local.x;
        child->localPosition.y = local.y;

        const Vec2 world{f.world.x + local.x * f.scale.x, f.world.y + local.y * f.scale.y};
        const Vec2 scale{f.scale.x * child->localScale.x, f.scale.y * child->localScale.y};
        Rect screen{world.x - rt->pivot.x * size.x * scale.x, world.y - rt->pivot.y * size.y * scale.y,
                    size.x * scale.x, size.y * scale.y};
        // A negative scale mirrors the widget; the rectangle is turned round so that clipping and
        // hit tests get positive sizes.
        if (screen.w < 0)
            screen = {screen.x + screen.w, screen.y, -screen.w, screen.h};
        if (screen.h < 0)
            screen = {screen.x, screen.y + screen.h, screen.w, -screen.h};
        rt->size_ = size;
        rt->screenRect_ = screen;

        const RectTransform::Parts& parts = rt->parts();
        float alpha = f.alpha;
        bool interactable = f.interactable, blocks = f.blocksRaycasts;
        if (const WidgetGroup* g = parts.group; g && g->enabled) {
            // Opacities multiply and flags combine with "and", so an inner group cannot switch
            // back on what an outer one switched off.
            alpha *= std::clamp(g->alpha, 0.0f, 1.0f);
            interactable = interactable && g->interactable;
            blocks = blocks && g->blocksRaycasts;
        }
        // An index, not a reference, goes down to the children: their own push_back may move the
        // nodes.
        const int index = static_cast<int>(nodes_.size());
        nodes_.push_back({rt, f.node, screen, f.clip, scale, alpha, interactable, blocks});
        // The scroll view itself keeps its parent's clip; only what lies below it is cut to its
        // rectangle.
        const Rect clip = parts.scrollView && parts.scrollView->enabled ? intersect(f.clip, screen) : f.clip;
        layoutChildren(
            *child, Frame{world, scale, size, rt->pivot, clip, alpha, interactable, blocks, index, &parts});
    }
}

void Canvas::fitGraphicHeight(RectTransform& rt, Vec2& size) const {
    Graphic* graphic = rt.parts().graphic;
    if (!graphic || !graphic->enabled || !system_)
        return;
    if (const auto height = graphic->fittedHeight(system_->textRasteriser(), scale_, size.x)) {
        // Adjusts by the difference, as sizeOf() does for widths, so repeated layouts settle on
        // the same height.
        rt.sizeDelta.y += *height - size.y;  // kept, so code reading the text's size sees it
        size.y = *height;
    }
}

int Canvas::hitTest(Vec2 point) const {
    for (int i = static_cast<int>(nodes_.size()) - 1; i >= 0; --i) {
        const Node& n = nodes_[i];
        // The clip is tested apart from the hit area, since a widget that is no button keeps its
        // whole rectangle there. Opacity is not considered: a graphic at alpha 0 still catches the
        // point.
        if (!n.blocksRaycasts || !contains(hitArea(i), point) || !contains(n.clip, point))
            continue;
        const RectTransform::Parts& parts = n.rect->parts();
        // A scroll view needs no graphic to be hit, so a drag can begin on the empty space between
        // its items.
        if ((parts.graphic && parts.graphic->enabled && parts.graphic->raycastTarget) ||
            (parts.scrollView && parts.scrollView->enabled))
            return i;
    }
    return -1;
}

int Canvas::pressHandlerAt(int node) const {
    // A disabled handler is passed over and the search goes on to its ancestors; starting from -1
    // gives -1.
    for (; node >= 0; node = nodes_[node].parent)
        if (Widget* w = nodes_[node].rect->parts().pressHandler; w && w->enabled)
            return node;
    return -1;
}

int Canvas::dragHandlerAt(int node) const {
    for (; node >= 0; node = nodes_[node].parent)
        if (Widget* w = nodes_[node].rect->parts().dragHandler; w && w->enabled)
            return node;
    return -1;
}

void Canvas::draw(Renderer& renderer, UiSystem& system) const {
    const float screenHeight = screen_.h;
    // The clip last given to the renderer; the whole screen stands for none. Drawing thus relies
    // on no clip being set at the start, and resets it at the end. Neighbouring nodes with equal
    // clips cost no further call.
    const Rect* clipped = &screen_;
    for (const Node& n : nodes_) {
        const RectTransform::Parts& parts = n.rect->parts();
        Graphic* g = parts.graphic;
        if (!g || !g->enabled || n.alpha <= 0)
            continue;
        const Rect visible = intersect(n.screen, n.clip);
        if (visible.w <= 0 || visible.h <= 0)
            continue;
        if (!(n.clip == *clipped)) {
            clipped = &n.clip;
            if (n.clip == screen_)
                renderer.setClip(std::nullopt);
            else
                renderer.setClip(toPixels(n.clip, screenHeight));
        }
        Color tint{1, 1, 1, n.alpha};
        if (const Button* b = parts.button; b && b->enabled) {
            const Color t = b->transitionColor(n.interactable);
            // Alphas multiply: a disabled colour at 0.5 in a group at 0.5 draws at 0.25.
            tint = {t.r, t.g, t.b, t.a * n.alpha};
        }
        const Rect rect{n.screen.x, screenHeight - n.screen.y - n.screen.h, n.screen.w, n.screen.h};
        // The node's scale is divided by the canvas's, leaving only the scaling that the objects
        // themselves add.
        g->draw(renderer, DrawArgs{system, rect, tint, scale_, {n.scale.x / scale_, n.scale.y / scale_}});
    }
    if (!(*clipped == screen_))
        renderer.setClip(std::nullopt);
}

void Canvas::configure(const nlohmann::json& f) {
    referenceResolution = readVec2(f, "referenceResolution", referenceResolution);
    // Zero would be a divisor in scaleFactor(). The negated form also rejects NaN, which fails
    // every comparison.
    if (!(referenceResolution.x > 0 && referenceResolution.y > 0))
        throw std::runtime_error("field \"referenceResolution\" must be two sizes above 0");
    matchWidthOrHeight = readFloat(f, "matchWidthOrHeight", matchWidthOrHeight);
    if (matchWidthOrHeight < 0 || matchWidthOrHeight > 1)
        throw std::runtime_error("field \"matchWidthOrHeight\" must be 0 (width) to 1 (height)");
    sortingOrder = readInt(f, "sortingOrder", sortingOrder);
    clearOfBanner = readBool(f, "clearOfBanner", clearOfBanner);
    showWhole = readBool(f, "showWhole", showWhole);
}

void Canvas::awake() {
    system_ = &UiSystem::of(engine());
    system_->addCanvas(this);
}

// system_ is set only in awake(), so a canvas destroyed before that has nothing to unregister.
Canvas::~Canvas() {
    if (system_)
        system_->removeCanvas(this);
}

}  // namespace platform::ui
