/*
 * Slides a content object inside a viewport by normalised positions, from drags, the wheel and
 * coasting. All three go through moveBy(), which turns screen pixels into a share of the scroll
 * range. drag() measures a smoothed speed that update() then spends after endDrag(), while setting
 * a position, pressing or using the wheel clears it.
 */
#include "platform/ui/scroll_view.hpp"

#include <algorithm>
#include <cmath>

#include "platform/scene/engine.hpp"
#include "platform/scene/json_fields.hpp"
#include "platform/ui/rect_transform.hpp"

namespace platform::ui {

namespace {
// Below this (pixels per second) coasting stops.
constexpr float kRestSpeed = 1;
// How quickly the measured drag speed follows the finger (per second).
constexpr float kSpeedSmoothing = 10;

// NaN is handled apart because std::clamp would pass it through, and it would then stay in the
// position.
float clamp01(float v) {
    return std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f);
}
}  // namespace

void ScrollView::setHorizontalNormalizedPosition(float position) {
    position_.x = clamp01(position);
    velocity_ = {};
}

void ScrollView::setVerticalNormalizedPosition(float position) {
    position_.y = clamp01(position);
    velocity_ = {};
}

// Uses the stored handle while it resolves, and otherwise searches again by path or for the first
// child with a RectTransform. A failed search is repeated on the next call.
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

// With 2 pixels per unit and a range of 100 units, a move of 50 pixels is 25 units, so position
// 0.5 becomes 0.25. An axis whose content fits has no range and stays put, which also avoids
// dividing by zero.
void ScrollView::moveBy(Vec2 pixels) {
    // Content follows the finger: moving right shows more of the left end, moving up more of the bottom.
    if (horizontal && range_.x > 0 && pixelsPerUnit_.x != 0)
        position_.x = clamp01(position_.x - pixels.x / pixelsPerUnit_.x / range_.x);
    if (vertical && range_.y > 0 && pixelsPerUnit_.y != 0)
        position_.y = clamp01(position_.y - pixels.y / pixelsPerUnit_.y / range_.y);
}

// Runs on the press itself, so touching a coasting view stops it before the drag threshold is
// reached.
void ScrollView::initializeDrag(const PointerEvent&) {
    velocity_ = {};
}

void ScrollView::beginDrag(const PointerEvent&) {
    dragging_ = true;
    velocity_ = {};
}

void ScrollView::drag(const PointerEvent& e) {
    const Vec2 delta{horizontal ? e.delta.x : 0, vertical ? e.delta.y : 0};
    moveBy(delta);
    const float dt = engine().time().deltaTime();
    if (dt > 0) {
        // Each frame moves the speed part of the way to the latest reading, capped at all of it.
        // At dt = 0.02 the share is 0.2, so 10 pixels (500 per second) lift a speed of 0 to 100.
        const float follow = std::min(1.0f, dt * kSpeedSmoothing);
        velocity_.x += (delta.x / dt - velocity_.x) * follow;
        velocity_.y += (delta.y / dt - velocity_.y) * follow;
    }
}

void ScrollView::endDrag(const PointerEvent&) {
    dragging_ = false;
    if (!inertia)
        velocity_ = {};
}

void ScrollView::scroll(Vec2 notches) {
    // On a view that only scrolls across, a mostly vertical wheel move is turned sideways: one
    // notch up becomes -1 across, which moves the content right and shows more of the left end.
    if (horizontal && !vertical && std::fabs(notches.y) > std::fabs(notches.x))
        notches = {-notches.y, 0};
    velocity_ = {};
    // Multiplying by pixelsPerUnit_ cancels the division in moveBy(), so a notch covers the same
    // reference units at any canvas scale.
    moveBy({-notches.x * scrollSensitivity * pixelsPerUnit_.x, -notches.y * scrollSensitivity * pixelsPerUnit_.y});
}

void ScrollView::update() {
    if (dragging_ || (velocity_.x == 0 && velocity_.y == 0))
        return;
    const float dt = engine().time().deltaTime();
    moveBy(velocity_ * dt);
    // The power makes slowing independent of frame rate: two steps of half a second multiply to
    // the same share as one step of a second.
    const float keep = std::pow(decelerationRate, dt);
    // Each axis rests when it is slow enough or has reached an end.
    auto settle = [&](float& speed, float position) {
        speed *= keep;
        // Exact comparison with 0 and 1 works because clamp01() returns those very values at the
        // ends.
        if (std::fabs(speed) < kRestSpeed || position == 0 || position == 1)
            speed = 0;
    };
    settle(velocity_.x, position_.x);
    settle(velocity_.y, position_.y);
}

void ScrollView::configure(const nlohmann::json& f) {
    contentPath_ = readString(f, "content", contentPath_);
    horizontal = readBool(f, "horizontal", horizontal);
    vertical = readBool(f, "vertical", vertical);
    position_.x = clamp01(readFloat(f, "horizontalNormalizedPosition", position_.x));
    position_.y = clamp01(readFloat(f, "verticalNormalizedPosition", position_.y));
    inertia = readBool(f, "inertia", inertia);
    decelerationRate = readFloat(f, "decelerationRate", decelerationRate);
    scrollSensitivity = readFloat(f, "scrollSensitivity", scrollSensitivity);
    // A rate above 1 would make coasting speed up instead of fading.
    if (decelerationRate < 0 || decelerationRate > 1)
        throw std::runtime_error("field \"decelerationRate\" must be 0 to 1");
}

}  // namespace platform::ui
