#pragma once

#include <array>
#include <unordered_set>
#include <vector>

#include "platform/math/math.hpp"

namespace platform {

/// Keys the game asks about. Escape is also the Android back key; letters are the keyboard layout's.
enum class KeyCode : int {
    Escape = 27,
    Y = 121,
    Z = 122,
    RightShift = 303,
    LeftShift = 304,
    RightControl = 305,
    LeftControl = 306,
};

enum class TouchPhase : int { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Canceled = 4 };

/// One finger, as the frame sees it. An all-zero record means no touch.
struct Touch {
    int fingerId = 0;
    Vec2 position;
    Vec2 deltaPosition;
    float deltaTime = 0;
    int tapCount = 0;
    TouchPhase phase = TouchPhase::Began;
    friend bool operator==(const Touch&, const Touch&) = default;
};

/// The input back end's state for the current frame: the window or the script writes it before the
/// frame, the game reads it (through its Input wrapper) during the frame, and endFrame() turns this
/// frame's presses and releases into held state. Positions are screen pixels, origin bottom-left.
class InputState {
public:
    static constexpr int kButtons = 3;

    // Writers (back end).
    void pointerDown(Vec2 position, int button = 0);
    void pointerMove(Vec2 position);
    void pointerUp(Vec2 position, int button = 0);
    /// The mouse wheel turned: notches across (positive right) and up (positive away from the user).
    void wheel(Vec2 notches);
    void keyDown(KeyCode key);
    void keyUp(KeyCode key);
    /// Starts, moves or ends the finger `id`.
    void touch(int id, Vec2 position, TouchPhase phase);
    void endFrame();

    // Readers.
    Vec2 mousePosition() const { return pointer_; }
    bool getMouseButton(int button) const { return valid(button) && held_[button]; }
    bool getMouseButtonDown(int button) const { return valid(button) && down_[button]; }
    bool getMouseButtonUp(int button) const { return valid(button) && up_[button]; }
    /// Wheel notches turned this frame.
    Vec2 mouseScrollDelta() const { return wheel_; }
    bool getKey(KeyCode key) const { return keysHeld_.contains(static_cast<int>(key)); }
    bool getKeyDown(KeyCode key) const { return keysDown_.contains(static_cast<int>(key)); }
    bool getKeyUp(KeyCode key) const { return keysUp_.contains(static_cast<int>(key)); }
    int touchCount() const { return static_cast<int>(touches_.size()); }
    /// Touch number i of this frame; an all-zero record when there is none.
    Touch getTouch(int i) const;
    const std::vector<Touch>& touches() const { return touches_; }
    bool multiTouchEnabled() const { return multiTouch_; }
    void setMultiTouchEnabled(bool on) { multiTouch_ = on; }

private:
    static bool valid(int button) { return button >= 0 && button < kButtons; }

    Vec2 pointer_;
    Vec2 wheel_;
    std::array<bool, kButtons> held_{}, down_{}, up_{};
    std::unordered_set<int> keysHeld_, keysDown_, keysUp_;
    std::vector<Touch> touches_;
    bool multiTouch_ = true;
};

}  // namespace platform
