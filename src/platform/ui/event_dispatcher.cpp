/*
 * Turns each frame's mouse state into press, click, drag and wheel calls on widgets. process()
 * hit-tests the pointer, stores the press and drag handlers it finds when the button goes down,
 * then chooses between click and drag by how far the pointer travels. release() ends the gesture,
 * whether the button came up or setEnabled() or makeCurrent() cut it short. event() measures
 * motion from lastPoint_, so that point moves on only after the drag callbacks have run.
 */
#include "platform/ui/event_dispatcher.hpp"

#include <cmath>

#include "platform/scene/engine.hpp"
#include "platform/scene/json_fields.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/graphic.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/scroll_view.hpp"
#include "platform/ui/ui_system.hpp"
#include "platform/ui/widget.hpp"

namespace platform::ui {

namespace {
EventDispatcher* current_ = nullptr;

// A press may start on the handler only if it and the groups above it let it be used.
bool usable(const Canvas& canvas, int node, const Widget& handler) {
    if (!canvas.nodes()[node].interactable)
        return false;
    const auto* button = dynamic_cast<const Button*>(&handler);
    return !button || button->interactable;
}

// A press lasts over several frames, so its widgets are stored as handles and resolved at each
// use; null gives an empty handle.
ComponentHandle<Widget> handleOf(Widget* w) {
    return w ? ComponentHandle<Widget>{w->gameObject().handle(), w} : ComponentHandle<Widget>{};
}
}  // namespace

EventDispatcher::~EventDispatcher() {
    if (current_ == this)
        current_ = nullptr;
}

EventDispatcher* EventDispatcher::current() {
    return current_;
}

void EventDispatcher::setEnabled(bool on) {
    if (!on) {
        // Cancelling at lastPoint_ gives the widgets their endDrag and pointerUp with zero motion
        // and no click. It must come before current_ is cleared and the flag drops, so that no
        // widget stays held.
        if (pressActive_)
            release(lastPoint_, true);
        overWidget_ = false;
        if (current_ == this)
            current_ = nullptr;
    }
    enabled = on;
}

void EventDispatcher::makeCurrent() {
    // The outgoing dispatcher will get no more frames from being current, so its held press is
    // ended here.
    if (current_ && current_ != this && current_->pressActive_)
        current_->release(current_->lastPoint_, true);
    current_ = this;
}

void EventDispatcher::awake() {
    if (enabled && !current_)
        current_ = this;
}

void EventDispatcher::onDestroy() {
    if (current_ == this)
        current_ = nullptr;
}

void EventDispatcher::configure(const nlohmann::json& f) {
    dragThreshold = readInt(f, "dragThreshold", dragThreshold);
    if (dragThreshold < 0)
        throw std::runtime_error("field \"dragThreshold\" must be 0 or more");
}

PointerEvent EventDispatcher::event(Vec2 point) const {
    return {point, pressPoint_, point - lastPoint_};
}

Widget* EventDispatcher::hitTest(Vec2 point) const {
    const UiSystem::Hit hit = UiSystem::of(engine()).hitTest(point);
    if (!hit.canvas)
        return nullptr;
    const RectTransform::Parts& parts = hit.canvas->nodes()[hit.node].rect->parts();
    // A graphic on the node wins over a scroll view there. If it is disabled or not a raycast
    // target, the scroll view is returned, which may be null.
    if (parts.graphic && parts.graphic->enabled && parts.graphic->raycastTarget)
        return parts.graphic;
    return parts.scrollView;
}

void EventDispatcher::process() {
    const InputState& input = engine().input();
    UiSystem& ui = UiSystem::of(engine());
    const Vec2 p = input.mousePosition();
    const UiSystem::Hit hit = ui.hitTest(p);
    overWidget_ = hit.canvas != nullptr;

    if (input.getMouseButtonDown(0)) {
        if (pressActive_)
            release(lastPoint_, true);  // the release never came (focus lost)
        // Both points start at p, so the pointerDown and initializeDrag events carry zero motion.
        pressPoint_ = lastPoint_ = p;
        // Any hit makes the press active, even when no handler takes it, so pointerOverWidget()
        // holds until the release.
        pressActive_ = hit.canvas != nullptr;
        if (pressActive_) {
            const Canvas& c = *hit.canvas;
            if (int n = c.pressHandlerAt(hit.node); n >= 0) {
                Widget* w = c.nodes()[n].rect->parts().pressHandler;
                if (usable(c, n, *w)) {
                    pressed_ = handleOf(w);
                    w->pointerDown(event(p));
                }
            }
            // The drag handler is stored beside the press handler, since only later travel tells
            // which of them the gesture belongs to.
            if (int n = c.dragHandlerAt(hit.node); n >= 0 && c.nodes()[n].interactable) {
                dragTarget_ = handleOf(c.nodes()[n].rect->parts().dragHandler);
                dragTarget_->initializeDrag(event(p));
            }
        }
    }
    if (const Vec2 wheel = input.mouseScrollDelta(); hit.canvas && !dragging_ && !(wheel == Vec2{})) {
        const Canvas& c = *hit.canvas;
        if (int n = c.dragHandlerAt(hit.node); n >= 0 && c.nodes()[n].interactable)
            c.nodes()[n].rect->parts().dragHandler->scroll(wheel);
    }
    if (!pressActive_)
        return;

    if (Widget* target = dragTarget_.get()) {
        const Vec2 d = p - pressPoint_;
        const float travelled = std::hypot(d.x, d.y);
        // With a threshold of 10, a move of (6, 8) travels exactly 10 and starts the drag. The
        // test for more than 0 keeps a motionless press from dragging when the threshold is 0.
        if (!dragging_ && travelled > 0 && travelled >= static_cast<float>(dragThreshold)) {
            dragging_ = true;
            target->beginDrag(event(p));
            // The drag takes the press over: the button under it clicks nothing.
            if (Widget* w = pressed_.get(); w && w != target)
                w->pointerUp(event(p));
            // Emptying the handle keeps release() from sending a second pointerUp or a click.
            pressed_ = {};
        } else if (dragging_ && !(p == lastPoint_)) {
            target->drag(event(p));
        }
    }
    if (input.getMouseButtonUp(0)) {
        release(p, false);
        return;
    }
    lastPoint_ = p;
}

void EventDispatcher::release(Vec2 point, bool cancelled) {
    // Built before any state is reset, because event() reads pressPoint_ and lastPoint_.
    const PointerEvent e = event(point);
    if (Widget* target = dragTarget_.get(); target && dragging_)
        target->endDrag(e);
    if (Widget* w = pressed_.get()) {
        w->pointerUp(e);
        if (!cancelled) {
            // The click needs a fresh hit test: the same handler must be the one found under the
            // release point, and still be usable. Sliding off a button before letting go gives
            // pointerUp alone.
            const UiSystem::Hit hit = UiSystem::of(engine()).hitTest(point);
            const int n = hit.canvas ? hit.canvas->pressHandlerAt(hit.node) : -1;
            if (n >= 0 && hit.canvas->nodes()[n].rect->parts().pressHandler == w &&
                usable(*hit.canvas, n, *w))
                w->pointerClick(e);
        }
    }
    pressed_ = {};
    dragTarget_ = {};
    pressActive_ = false;
    dragging_ = false;
}

}  // namespace platform::ui
