/*
 * Reads a widget's anchors, pivot, position and size from scene data, and finds the toolkit
 * components that sit on the same object. The lookup is cached, so callers can ask for parts()
 * often without repeating the casts.
 */
#include "platform/ui/rect_transform.hpp"

#include "platform/scene/game_object.hpp"
#include "platform/scene/json_fields.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/graphic.hpp"
#include "platform/ui/horizontal_layout.hpp"
#include "platform/ui/scroll_view.hpp"
#include "platform/ui/widget_group.hpp"

namespace platform::ui {

void RectTransform::configure(const nlohmann::json& f) {
    anchorMin = readVec2(f, "anchorMin", anchorMin);
    anchorMax = readVec2(f, "anchorMax", anchorMax);
    pivot = readVec2(f, "pivot", pivot);
    anchoredPosition = readVec2(f, "anchoredPosition", anchoredPosition);
    sizeDelta = readVec2(f, "sizeDelta", sizeDelta);
    if (f.contains("offsetMin") || f.contains("offsetMax")) {
        if (f.contains("anchoredPosition") || f.contains("sizeDelta"))
            throw std::runtime_error(
                "give \"offsetMin\"/\"offsetMax\" or \"anchoredPosition\"/\"sizeDelta\", not both");
        // Edges relative to the anchors: the same rectangle as a pivot position and a size.
        const Vec2 lo = readVec2(f, "offsetMin", {0, 0});
        const Vec2 hi = readVec2(f, "offsetMax", {0, 0});
        // The pivot must already be read, as it places the point inside the new size. With offsets
        // (10, 20) and (-30, -40) and a pivot of 0.5, sizeDelta is (-40, -60) and anchoredPosition
        // is (-10, -10).
        sizeDelta = hi - lo;
        anchoredPosition = {lo.x + sizeDelta.x * pivot.x, lo.y + sizeDelta.y * pivot.y};
    }
}

// The component count alone tells whether the cache is current. The returned reference is to the
// cache itself, so a later refill changes what it shows.
const RectTransform::Parts& RectTransform::parts() const {
    const auto& components = gameObject().components();
    if (components.size() == partsSeen_)
        return parts_;
    // Cleared first, because the loop fills only empty slots: the first match in component order
    // wins.
    parts_ = {};
    for (const auto& c : components) {
        Component* p = c.get();
        if (!parts_.graphic)
            parts_.graphic = dynamic_cast<Graphic*>(p);
        if (!parts_.button)
            parts_.button = dynamic_cast<Button*>(p);
        if (!parts_.scrollView)
            parts_.scrollView = dynamic_cast<ScrollView*>(p);
        if (!parts_.layout)
            parts_.layout = dynamic_cast<HorizontalLayout*>(p);
        if (!parts_.group)
            parts_.group = dynamic_cast<WidgetGroup*>(p);
        // One widget can fill several slots, such as scrollView and dragHandler. The handler
        // questions are asked only during a refill.
        if (auto* w = dynamic_cast<Widget*>(p)) {
            if (!parts_.pressHandler && w->handlesPress())
                parts_.pressHandler = w;
            if (!parts_.dragHandler && w->handlesDrag())
                parts_.dragHandler = w;
        }
    }
    partsSeen_ = components.size();
    return parts_;
}

}  // namespace platform::ui
