#pragma once

#include <nlohmann/json_fwd.hpp>

#include "platform/math/math.hpp"
#include "platform/scene/component.hpp"
#include "platform/scene/object_handle.hpp"

namespace platform::ui {

class Widget;
struct PointerEvent;

/// Routes the primary pointer to the widgets of the scene's canvases: the top-most widget that catches
/// hits gets the press, a press that travels `dragThreshold` pixels or more becomes a drag, the mouse
/// wheel goes to the drag handler under the pointer (a scroll view), and presses on widgets do not reach
/// the world (ask pointerOverWidget()). One dispatcher is current at a time: a
/// scene's dispatcher becomes current when it awakes and none is. The current one runs each frame from
/// the UI system's frame hook, before the behaviours' updates.
///
/// Scene data: {"type": "EventDispatcher", "dragThreshold": 10}. Main thread only.
class EventDispatcher : public Behaviour {
  public:
    ~EventDispatcher() override;

    /// The dispatcher that routes input now, or nullptr (none in the scene, or it was disabled).
    static EventDispatcher* current();

    /// A disabled dispatcher routes nothing and stops being the current one; enabling does not by
    /// itself make it current again (makeCurrent() does). Disabling drops the press in progress
    /// without a click.
    void setEnabled(bool on);
    bool isEnabled() const { return enabled; }
    /// Makes this dispatcher the one that routes input (it must also be enabled to route anything).
    void makeCurrent();

    /// Pixels a press must travel before it counts as a drag.
    static constexpr int kDefaultDragThreshold = 10;
    int dragThreshold = kDefaultDragThreshold;

    /// True when the primary pointer is over a widget that catches hits, or a press that began on a
    /// widget is still held: the world's pointer code leaves the pointer alone then.
    bool pointerOverWidget() const { return overWidget_ || pressActive_; }
    /// The top-most widget catching hits at a screen point (pixels, origin bottom-left), or nullptr.
    Widget* hitTest(Vec2 screenPoint) const;

    /// One frame of routing; the UI system's frame hook calls it on the current dispatcher.
    void process();

    void configure(const nlohmann::json& fields) override;
    void awake() override;
    void onDestroy() override;

  private:
    void release(Vec2 point, bool cancelled);
    PointerEvent event(Vec2 point) const;

    ComponentHandle<Widget> pressed_;  // takes the click if the release is on it too
    ComponentHandle<Widget> dragTarget_;
    bool pressActive_ = false;  // the held press began on a widget
    bool dragging_ = false;
    bool overWidget_ = false;
    Vec2 pressPoint_;
    Vec2 lastPoint_;
};

}  // namespace platform::ui
