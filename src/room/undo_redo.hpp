#pragma once

#include <cstddef>
#include <deque>

#include "platform/scene/component.hpp"
#include "platform/scene/object_handle.hpp"
#include "room/room_history.hpp"

namespace platform::ui {
class Button;
}

namespace services {
class AudioSystem;
}

namespace room {

class DragHandler;
class Furniture;
class Interfejs;

/// Undo and redo on the room screen, on "Main Camera" beside Furniture: keeps the room's history for this
/// visit, answers the buttons "btnUndo" and "btnRedo" and, on the desktop, Ctrl+Z (undo), Ctrl+Y and
/// Ctrl+Shift+Z (redo). A request made while items settle or one is held waits until the room is at rest;
/// the buttons look dimmed meanwhile, and while there is nothing to undo or redo. Main thread only.
class UndoRedo : public platform::Behaviour {
  public:
    platform::ComponentHandle<Furniture> furniture;
    platform::ComponentHandle<DragHandler> dragHandler;
    platform::ComponentHandle<Interfejs> interfejs;
    platform::ComponentHandle<services::AudioSystem> audio;
    platform::ComponentHandle<platform::ui::Button> btnUndo, btnRedo;
    RoomHistory history;

    /// Requests waiting for the room to come to rest are kept up to this many.
    static constexpr std::size_t kMaxWaiting = RoomHistory::kMaxSteps;

    void btnUndoClick();
    void btnRedoClick();
    /// An item settles or the player holds one: undo and redo wait.
    bool busy() const;
    /// Requests waiting for the room to come to rest.
    std::size_t waiting() const { return waiting_.size(); }

    void awake() override;
    /// Finds the room editor, the drag controller and the room screen on its own object and the two
    /// buttons; throws platform::SceneError when one is missing.
    void start() override;
    /// Records finished actions, reads the keys, runs waiting requests once the room rests, and dims the
    /// buttons.
    void update() override;

  private:
    void request(bool redo);
    void runWaiting();
    void showButtons();
    const platform::GameObject* held() const;

    std::deque<bool> waiting_;  // true: redo
    bool begun_ = false;
};

}  // namespace room
