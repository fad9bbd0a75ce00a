#pragma once

#include <string>

#include "platform/scene/object_handle.hpp"
#include "platform/ui/widget.hpp"

namespace platform::ui {

/// A scroll view: its rectangle is the viewport, which clips its content child; the content slides along
/// the axes the view scrolls by the normalised positions: horizontally 0 shows its left end and 1 its
/// right end, vertically 1 shows its top and 0 its bottom. On an axis it does not scroll the content
/// keeps the place its anchors give it. The player drags it (after the dispatcher's drag threshold; a
/// press that becomes a drag clicks no button in it) and it coasts on after a flick. It catches hits
/// anywhere in its viewport.
///
/// Scene data: {"type": "ScrollView", "content": "scrollContent" (a child's name or path; default the
/// first child), "horizontal": true, "vertical": false, "horizontalNormalizedPosition": 0,
/// "verticalNormalizedPosition": 1, "inertia": true, "decelerationRate": 0.135,
/// "scrollSensitivity": 60}.
class ScrollView : public Widget {
  public:
    bool horizontal = true;
    bool vertical = false;
    bool inertia = true;
    /// Share of the coasting speed left after one second.
    float decelerationRate = 0.135f;
    /// Reference units the content moves per wheel notch.
    float scrollSensitivity = 60;

    float horizontalNormalizedPosition() const { return position_.x; }
    /// Clamped to [0, 1]; stops any coasting.
    void setHorizontalNormalizedPosition(float position);
    float verticalNormalizedPosition() const { return position_.y; }
    /// Clamped to [0, 1]; stops any coasting.
    void setVerticalNormalizedPosition(float position);

    /// The content object, or nullptr when the scroll view has none.
    GameObject* content() const;
    /// Content width minus viewport width, in reference units, as of the last layout; 0 when it fits.
    float scrollRange() const { return range_.x; }
    /// Content height minus viewport height, likewise.
    float verticalScrollRange() const { return range_.y; }

    bool handlesDrag() const override { return true; }
    void initializeDrag(const PointerEvent& e) override;
    void beginDrag(const PointerEvent& e) override;
    void drag(const PointerEvent& e) override;
    void endDrag(const PointerEvent& e) override;
    /// Wheel up shows more of the top (of the left end, on a view that only scrolls across).
    void scroll(Vec2 notches) override;
    void update() override;
    void configure(const nlohmann::json& fields) override;

  private:
    friend class Canvas;
    void moveBy(Vec2 pixels);

    std::string contentPath_;
    mutable ObjectHandle content_;
    Vec2 position_{0, 1};
    Vec2 range_;
    Vec2 pixelsPerUnit_{1, 1};  // screen pixels per content unit, as of the last layout
    Vec2 velocity_;             // pixels per second while coasting
    bool dragging_ = false;
};

}  // namespace platform::ui
