#pragma once

#include <cstddef>

#include "platform/math/math.hpp"
#include "platform/scene/component.hpp"

namespace platform::ui {

class Button;
class Graphic;
class HorizontalLayout;
class ScrollView;
class Widget;
class WidgetGroup;

/// A widget's rectangle inside its parent's, in canvas reference units. The anchors are fractions of
/// the parent rectangle (min = max pins a point, min < max stretches); the pivot is a fraction of this
/// rectangle; anchoredPosition moves the pivot from its anchor point; sizeDelta is what the size adds
/// to the anchors' span. The canvas writes the object's local position from these each layout, so
/// code moves widgets through anchoredPosition (a hidden panel waits at (10000, 10000)).
///
/// Scene data: {"type": "RectTransform", "anchorMin": [x, y], "anchorMax": [x, y], "pivot": [x, y],
/// "anchoredPosition": [x, y], "sizeDelta": [w, h]}; a stretched rectangle may give "offsetMin" and
/// "offsetMax" (its edges' distances from the anchors) instead of the last two.
class RectTransform : public Component {
  public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition;
    Vec2 sizeDelta{100, 100};

    /// Size in reference units as of the last layout.
    Vec2 size() const { return size_; }
    /// The rectangle on the screen as of the last layout: pixels, origin bottom-left, scale included.
    Rect screenRect() const { return screenRect_; }
    /// Centre of screenRect().
    Vec2 screenCenter() const {
        return {screenRect_.x + screenRect_.w / 2, screenRect_.y + screenRect_.h / 2};
    }

    void configure(const nlohmann::json& fields) override;

    /// The toolkit's components on this object, looked up again whenever a component was added.
    struct Parts {
        Graphic* graphic = nullptr;
        Button* button = nullptr;
        ScrollView* scrollView = nullptr;
        HorizontalLayout* layout = nullptr;
        WidgetGroup* group = nullptr;
        Widget* pressHandler = nullptr;
        Widget* dragHandler = nullptr;
    };
    const Parts& parts() const;

  private:
    friend class Canvas;
    Vec2 size_;
    Rect screenRect_;
    mutable Parts parts_;
    mutable std::size_t partsSeen_ = 0;  // component count when parts_ was filled
};

}  // namespace platform::ui
