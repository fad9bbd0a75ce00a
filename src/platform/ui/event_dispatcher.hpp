#pragma once

#include <nlohmann/json_fwd.hpp>

#include "platform/component.hpp"
#include "platform/math.hpp"

namespace platform::ui {

class Widget;

/// Routes the primary pointer to the widgets of the scene's canvases: the top-most widget that catches
/// hits gets the press, a press that travels more than `dragThreshold` pixels becomes a drag, and
/// presses on widgets do not reach the world (ask pointerOverWidget()). One dispatcher is current at a
/// time; it runs each frame before the behaviours' updates. Scene data: {"type": "EventDispatcher",
/// "dragThreshold": 10}. Main thread only.
class EventDispatcher : public Behaviour {
public:
    ~EventDispatcher() override;

    /// The dispatcher that routes input now, or nullptr (none in the scene, or it was disabled).
    static EventDispatcher* current();

    /// A disabled dispatcher routes nothing and stops being the current one; enabling does not by
    /// itself make it current again (makeCurrent() does). Disabling drops the press in progress.
    void setEnabled(bool on);
    bool isEnabled() const { return enabled; }
    /// Makes this dispatcher the one that routes input (it must also be enabled to route anything).
    void makeCurrent();

    /// Pixels a press must travel before it counts as a drag.
    int dragThreshold = 10;

    /// True when the primary pointer is over a widget that catches hits, or a press that began on a
    /// widget is still held: the world's pointer code ignores the pointer then.
    bool pointerOverWidget() const { return overWidget_ || pressed_ != nullptr; }
    /// The top-most widget catching hits at a screen point (pixels, origin bottom-left), or nullptr.
    Widget* hitTest(Vec2 screenPoint) const;

    /// One frame of routing; the engine's frame hook calls it on the current dispatcher.
    void process();

    void configure(const nlohmann::json& fields) override;
    void awake() override;
    void onDestroy() override;

private:
    void release(Vec2 point, bool cancelled);

    Widget* pressed_ = nullptr;  // the widget the held press began on
    Widget* dragging_ = nullptr; // the widget that took the drag over
    Vec2 pressPoint_;
    Vec2 lastPoint_;
    bool overWidget_ = false;
};

}  // namespace platform::ui
