#include "platform/ui/scroll_view.hpp"

#include <algorithm>
#include <cmath>

#include "platform/engine.hpp"
#include "platform/json_fields.hpp"
#include "platform/ui/rect_transform.hpp"

namespace platform::ui {

namespace {
// Below this (pixels per second) coasting stops.
constexpr float kRestSpeed = 1;
// How quickly the measured drag speed follows the finger (per second).
constexpr float kSpeedSmoothing = 10;

float clamp01(float v) {
    return std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f);
}
}  // namespace

void ScrollView::setHorizontalNormalizedPosition(float position) {
    position_ = clamp01(position);
    velocity_ = 0;
}

GameObject* ScrollView::content() const {
    if (GameObject* c = content_.get())
        return c;
    GameObject* found = nullptr;
    if (!contentPath_.empty()) {
        found = gameObject().findChild(contentPath_);
    } else {
        for (GameObject* child : gameObject().children())
            if (child->getComponent<RectTransform>()) {
                found = child;
                break;
            }
    }
    content_ = found ? found->handle() : ObjectHandle{};
    return found;
}

void ScrollView::moveBy(float pixels) {
    if (range_ <= 0 || pixelsPerUnit_ == 0)
        return;
    position_ = clamp01(position_ - pixels / pixelsPerUnit_ / range_);
}

void ScrollView::initializeDrag(const PointerEvent&) {
    velocity_ = 0;
}

void ScrollView::beginDrag(const PointerEvent&) {
    dragging_ = true;
    velocity_ = 0;
}

void ScrollView::drag(const PointerEvent& e) {
    moveBy(e.delta.x);
    const float dt = engine().time().deltaTime();
    if (dt > 0) {
        const float measured = e.delta.x / dt;
        velocity_ += (measured - velocity_) * std::min(1.0f, dt * kSpeedSmoothing);
    }
}

void ScrollView::endDrag(const PointerEvent&) {
    dragging_ = false;
    if (!inertia)
        velocity_ = 0;
}

void ScrollView::update() {
    if (dragging_ || velocity_ == 0)
        return;
    const float dt = engine().time().deltaTime();
    moveBy(velocity_ * dt);
    velocity_ *= std::pow(decelerationRate, dt);
    if (std::fabs(velocity_) < kRestSpeed || position_ == 0 || position_ == 1)
        velocity_ = 0;
}

void ScrollView::configure(const nlohmann::json& f) {
    contentPath_ = readString(f, "content", contentPath_);
    position_ = clamp01(readFloat(f, "horizontalNormalizedPosition", position_));
    inertia = readBool(f, "inertia", inertia);
    decelerationRate = readFloat(f, "decelerationRate", decelerationRate);
    if (decelerationRate < 0 || decelerationRate > 1)
        throw std::runtime_error("field \"decelerationRate\" must be 0 to 1");
}

}  // namespace platform::ui
