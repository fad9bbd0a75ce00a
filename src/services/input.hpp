#pragma once

#include <vector>

#include "platform/input/input_state.hpp"
#include "platform/math/math.hpp"
#include "platform/scene/object_handle.hpp"

namespace platform {
class Engine;
namespace ui {
class EventDispatcher;
}
}  // namespace platform

namespace services {

/// The game's only way to read input: pointer, buttons, keys and touches of the current frame. The native
/// side can block it while it shows something over the game; then every query answers that nothing
/// happened, the pointer sits at `outsite` and the UI event dispatcher is off. State is static, kept
/// across scene loads. Main thread only.
class Input {
  public:
    /// Where the pointer is reported while input is blocked: far from anything a hit test could find.
    static constexpr platform::Vec3 outsite{-55555, 555555, 55555};

    /// Starts a run on `engine`: clears the state and copies the engine's input at the start of every
    /// frame, before any behaviour's update.
    static void attach(platform::Engine& engine);

    static bool GetKey(platform::KeyCode key);
    static bool GetKeyDown(platform::KeyCode key);
    static bool GetKeyUp(platform::KeyCode key);
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    /// Touch number i of this frame; an all-zero record while blocked or when there is none.
    static platform::Touch GetTouch(int i);

    /// Pointer position of this frame in screen pixels (origin bottom-left, z 0); `outsite` while blocked.
    static platform::Vec3 mousePosition() { return state().mousePosition; }
    static int touchCount() { return static_cast<int>(state().touches.size()); }
    static const std::vector<platform::Touch>& touches() { return state().touches; }
    static bool multiTouchEnabled() { return state().multiTouchEnabled; }
    /// Input is blocked.
    static bool overRideNeeded() { return state().overRideNeeded; }

    /// Blocks input and turns off the UI event dispatcher that is current, remembering it. Asked again
    /// while blocked with no dispatcher current, it keeps the one it remembered, so the release can still
    /// turn it back on.
    static void TurnOffUserInteraction();
    /// Lifts the block: the remembered dispatcher, if its scene is still loaded, is enabled and made
    /// current again. Does nothing while input is not blocked.
    static void TurnOnUserInteraction();

    /// The per-frame copy (the frame hook of attach()).
    static void copyFrame(const platform::InputState& engineInput);

  private:
    struct State {
        platform::InputState frame;  // the engine's input as this frame began
        platform::Vec3 mousePosition;
        std::vector<platform::Touch> touches;
        bool multiTouchEnabled = false;
        bool overRideNeeded = false;
        platform::ComponentHandle<platform::ui::EventDispatcher> last;
    };
    static State& state();
    static bool unblocked() { return !state().overRideNeeded; }
};

}  // namespace services
