/*
 * Gathers pointer, wheel, key and touch events into state that can be queried during a frame.
 * Writers update what is held and also mark this frame's presses and releases; endFrame wipes
 * those marks, so it must run after the frame's readers and before the next events. A press and
 * release within one frame leaves both marks set while nothing is held.
 */
#include "platform/input/input_state.hpp"

#include <algorithm>

namespace platform {

void InputState::pointerDown(Vec2 position, int button) {
    pointer_ = position;
    if (!valid(button)) return;
    held_[button] = true;
    down_[button] = true;
}

void InputState::pointerMove(Vec2 position) { pointer_ = position; }

void InputState::pointerUp(Vec2 position, int button) {
    pointer_ = position;
    if (!valid(button)) return;
    held_[button] = false;
    up_[button] = true;
}

void InputState::wheel(Vec2 notches) { wheel_ = wheel_ + notches; }

void InputState::keyDown(KeyCode key) {
    // insert reports whether the key was new, so a repeated keyDown for a held key does not count
    // as another press.
    if (keysHeld_.insert(static_cast<int>(key)).second) keysDown_.insert(static_cast<int>(key));
}

void InputState::keyUp(KeyCode key) {
    if (keysHeld_.erase(static_cast<int>(key)) > 0) keysUp_.insert(static_cast<int>(key));
}

void InputState::touch(int id, Vec2 position, TouchPhase phase) {
    auto it = std::find_if(touches_.begin(), touches_.end(), [id](const Touch& t) { return t.fingerId == id; });
    if (it == touches_.end()) {
        if (phase != TouchPhase::Began) return;  // a finger we never saw go down
        touches_.push_back({id, position, {}, 0, 1, TouchPhase::Began});
        return;
    }
    // Needs the old position, so it comes before the overwrite.
    it->deltaPosition = position - it->position;
    it->position = position;
    // A finger that went down and moved in one frame still reports Began.
    if (it->phase != TouchPhase::Began || phase == TouchPhase::Ended || phase == TouchPhase::Canceled)
        it->phase = phase;
}

Touch InputState::getTouch(int i) const {
    if (i < 0 || i >= touchCount()) return Touch{0, {}, {}, 0, 0, TouchPhase::Began};
    return touches_[i];
}

void InputState::endFrame() {
    down_ = {};
    up_ = {};
    wheel_ = {};
    keysDown_.clear();
    keysUp_.clear();
    // Finished touches stay listed until here so that the frame can see them end. The rest become
    // Stationary, which is what a finger without new events reports next frame.
    std::erase_if(touches_, [](const Touch& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    });
    for (Touch& t : touches_) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
    }
}

}  // namespace platform
