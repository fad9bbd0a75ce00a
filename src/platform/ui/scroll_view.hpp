#pragma once

#include <string>

#include "platform/object_handle.hpp"
#include "platform/ui/widget.hpp"

namespace platform::ui {

/// A horizontal scroll view: its rectangle is the viewport, which clips its content child; the content
/// slides sideways by the normalised position, 0 showing its left end and 1 its right end. The player
/// drags it (after the dispatcher's drag threshold; a press that becomes a drag clicks no button in the
/// strip) and it coasts on after a flick. It catches hits anywhere in its viewport.
///
/// Scene data: {"type": "ScrollView", "content": "scrollContent" (a child's name or path; default the
/// first child), "horizontalNormalizedPosition": 0, "inertia": true, "decelerationRate": 0.135}.
class ScrollView : public Widget {
  public:
    bool inertia = true;
    /// Share of the coasting speed left after one second.
    float decelerationRate = 0.135f;

    float horizontalNormalizedPosition() const { return position_; }
    /// Clamped to [0, 1]; stops any coasting.
    void setHorizontalNormalizedPosition(float position);

    /// The content object, or nullptr when the scroll view has none.
    GameObject* content() const;
    /// Content width minus viewport width, in reference units, as of the last layout; 0 when it fits.
    float scrollRange() const { return range_; }

    bool handlesDrag() const override { return true; }
    void initializeDrag(const PointerEvent& e) override;
    void beginDrag(const PointerEvent& e) override;
    void drag(const PointerEvent& e) override;
    void endDrag(const PointerEvent& e) override;
    void update() override;
    void configure(const nlohmann::json& fields) override;

  private:
    friend class Canvas;
    void moveBy(float pixels);

    std::string contentPath_;
    mutable ObjectHandle content_;
    float position_ = 0;
    float range_ = 0;
    float pixelsPerUnit_ = 1;  // screen pixels per content unit, as of the last layout
    float velocity_ = 0;       // pixels per second while coasting
    bool dragging_ = false;
};

}  // namespace platform::ui
