#include "room/undo_redo.hpp"

#include <string>

#include "platform/scene/engine.hpp"
#include "platform/ui/button.hpp"
#include "room/drag_handler.hpp"
#include "room/furniture.hpp"
#include "room/interfejs.hpp"
#include "services/audio_system.hpp"
#include "services/input.hpp"

namespace room {

namespace {

using platform::KeyCode;
using services::Input;

constexpr std::string_view kRequiredBy = "scene \"igra\": UndoRedo";

[[noreturn]] void missing(const std::string& what) {
    throw platform::SceneError(std::string(kRequiredBy) + " needs " + what);
}

template <class T>
platform::ComponentHandle<T> sibling(platform::GameObject& object, const char* name) {
    auto handle = object.getHandle<T>();
    if (!handle)
        missing(std::string("the ") + name + " on its own object");
    return handle;
}

/// Down at some time in this frame: a quick chord can press and let go of its modifier within one frame.
bool heldThisFrame(KeyCode key) {
    return Input::GetKey(key) || Input::GetKeyUp(key);
}

/// A usable button that has to wait keeps taking presses but looks like one that cannot be used.
void showButton(platform::ui::Button& button, bool usable, bool dimmed) {
    button.interactable = usable;
    button.normalColor = dimmed ? button.disabledColor : platform::Color::white();
}

}  // namespace

void UndoRedo::awake() {
    bind("btnUndoClick", [this] { btnUndoClick(); });
    bind("btnRedoClick", [this] { btnRedoClick(); });
}

void UndoRedo::start() {
    furniture = sibling<Furniture>(gameObject(), "Furniture");
    dragHandler = sibling<DragHandler>(gameObject(), "DragHandler");
    interfejs = sibling<Interfejs>(gameObject(), "Interfejs");
    platform::World& world = gameObject().world();
    btnUndo = world.require<platform::ui::Button>("btnUndo", kRequiredBy, "button");
    btnRedo = world.require<platform::ui::Button>("btnRedo", kRequiredBy, "button");
    if (platform::GameObject* o = world.find("AUDIO"))
        audio = o->getHandle<services::AudioSystem>();
}

void UndoRedo::update() {
    const bool ctrl = heldThisFrame(KeyCode::LeftControl) || heldThisFrame(KeyCode::RightControl);
    const bool shift = heldThisFrame(KeyCode::LeftShift) || heldThisFrame(KeyCode::RightShift);
    if (ctrl && Input::GetKeyDown(KeyCode::Z))
        request(shift);
    else if (ctrl && Input::GetKeyDown(KeyCode::Y))
        request(true);
    runWaiting();
    showButtons();
}

void UndoRedo::btnUndoClick() {
    request(false);
}

void UndoRedo::btnRedoClick() {
    request(true);
}

bool UndoRedo::busy() const {
    return RoomHistory::settling(*furniture) || (dragHandler && dragHandler->bDrag);
}

const platform::GameObject* UndoRedo::held() const {
    return dragHandler ? dragHandler->draggedItem.get() : nullptr;
}

void UndoRedo::request(bool redo) {
    runWaiting();
    // What settles now becomes a step that can be undone, and drops the steps to redo.
    if (redo ? !history.canRedo() : (!history.canUndo() && !busy()))
        return;
    if (audio)
        audio->PlayBtnClick();
    if (waiting_.size() < kMaxWaiting)
        waiting_.push_back(redo);
    runWaiting();
}

void UndoRedo::runWaiting() {
    if (!furniture)
        return;
    // The room editor has restored the room by the first look: every start runs before any update.
    if (!begun_) {
        history.begin(*furniture, held());
        begun_ = true;
    }
    history.observe(*furniture, held());
    while (!waiting_.empty() && !busy()) {
        const bool redo = waiting_.front();
        waiting_.pop_front();
        const auto outcome = redo ? history.redo(*furniture) : history.undo(*furniture);
        if (outcome == RoomHistory::Outcome::full && interfejs)
            interfejs->ShowAlert();
    }
}

void UndoRedo::showButtons() {
    const bool wait = busy();
    if (btnUndo)
        showButton(*btnUndo, wait || history.canUndo(), wait || !history.canUndo());
    if (btnRedo)
        showButton(*btnRedo, history.canRedo(), wait || !history.canRedo());
}

}  // namespace room
