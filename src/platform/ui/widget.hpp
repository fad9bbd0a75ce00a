#pragma once

#include "platform/math/math.hpp"
#include "platform/scene/component.hpp"

namespace platform::ui {

class RectTransform;

/// Where the pointer is in a routed event: screen pixels, origin bottom-left.
struct PointerEvent {
    Vec2 position;
    /// Where the press began.
    Vec2 pressPosition;
    /// Movement since the previous event of this press.
    Vec2 delta;
};

/// Base of the toolkit's components that live on an object with a RectTransform (one is added when
/// missing). The dispatcher sends pointer events to the widget nearest the hit, the hit object itself
/// or an ancestor, that handles them.
class Widget : public Behaviour {
  public:
    /// The object's rectangle.
    RectTransform& rectTransform() const;

    virtual bool handlesPress() const { return false; }
    virtual bool handlesDrag() const { return false; }
    virtual void pointerDown(const PointerEvent&) {}
    /// The press ended, on the widget or elsewhere, or was taken over by a drag.
    virtual void pointerUp(const PointerEvent&) {}
    /// Press and release both on this widget.
    virtual void pointerClick(const PointerEvent&) {}
    /// A press began on or under this drag handler; a drag may follow.
    virtual void initializeDrag(const PointerEvent&) {}
    virtual void beginDrag(const PointerEvent&) {}
    virtual void drag(const PointerEvent&) {}
    virtual void endDrag(const PointerEvent&) {}
    /// The mouse wheel turned over this drag handler (or a widget inside it): notches across and up.
    virtual void scroll(Vec2 /*notches*/) {}

    void awake() override;
};

}  // namespace platform::ui
