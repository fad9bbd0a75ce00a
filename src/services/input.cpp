/*
 * Copies the engine's input once per frame into one static state and answers queries from that
 * copy. A block acts in two ways: key, button and GetTouch queries check the flag at each call,
 * while the pointer and the touch list change when the next frame is copied. Blocking also turns
 * off the current UI dispatcher and remembers it for the release.
 */
#include "services/input.hpp"

#include "platform/scene/engine.hpp"
#include "platform/scene/game_object.hpp"
#include "platform/ui/event_dispatcher.hpp"

namespace services {

Input::State& Input::state() {
    static State s;
    return s;
}

void Input::attach(platform::Engine& engine) {
    // Also ends a block left by an earlier run and forgets its dispatcher.
    state() = State{};
    state().multiTouchEnabled = engine.input().multiTouchEnabled();
    // The hook holds a reference, so the engine must live as long as the hook can run.
    engine.addFrameHook([&engine] { copyFrame(engine.input()); });
}

void Input::copyFrame(const platform::InputState& engineInput) {
    State& s = state();
    s.frame = engineInput;
    if (s.overRideNeeded) {
        s.touches.clear();
        s.mousePosition = outsite;
    } else {
        s.touches = engineInput.touches();
        const platform::Vec2 p = engineInput.mousePosition();
        s.mousePosition = {p.x, p.y, 0};
    }
}

bool Input::GetKey(platform::KeyCode key) {
    return unblocked() && state().frame.getKey(key);
}
bool Input::GetKeyDown(platform::KeyCode key) {
    return unblocked() && state().frame.getKeyDown(key);
}
bool Input::GetKeyUp(platform::KeyCode key) {
    return unblocked() && state().frame.getKeyUp(key);
}
bool Input::GetMouseButton(int button) {
    return unblocked() && state().frame.getMouseButton(button);
}
bool Input::GetMouseButtonDown(int button) {
    return unblocked() && state().frame.getMouseButtonDown(button);
}
bool Input::GetMouseButtonUp(int button) {
    return unblocked() && state().frame.getMouseButtonUp(button);
}

platform::Touch Input::GetTouch(int i) {
    return unblocked() ? state().frame.getTouch(i) : platform::Touch{};
}

void Input::TurnOffUserInteraction() {
    State& s = state();
    if (auto* current = platform::ui::EventDispatcher::current()) {
        s.last = platform::ComponentHandle(current->gameObject().handle(), current);
        current->setEnabled(false);
    } else if (!s.overRideNeeded) {
        s.last = {};
    }
    // A repeated block finds no current dispatcher (the first one turned it off): the remembered one stays.
    s.overRideNeeded = true;
}

void Input::TurnOnUserInteraction() {
    State& s = state();
    if (!s.overRideNeeded)
        return;
    // Null once the dispatcher is gone with its scene; the block is lifted all the same.
    if (auto* d = s.last.get()) {
        d->setEnabled(true);
        d->makeCurrent();
    }
    s.last = {};
    s.overRideNeeded = false;
}

}  // namespace services
