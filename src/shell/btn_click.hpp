#pragma once

#include "platform/scene/camera.hpp"
#include "platform/scene/component.hpp"
#include "platform/scene/object_handle.hpp"
#include "shell/click_event.hpp"

namespace platform::ui {
class Animator;
}

namespace shell {

/// Sprite buttons in the world: a press on a button object (tag "button", a child carrying its 2D
/// collider, an Animator with the bool "bBtnDown" for the pressed look) shows it pressed; the release on
/// the same button raises the click event. While the gate (RunState::bEnabled) is closed or nobody listens,
/// no press is tracked. It also pins the corner markers "LevoGore", "LevoDole" and "DesnoDole" to the
/// screen's corners every frame. One per scene with sprite buttons; it needs "Main Camera". Main thread only.
class BtnClick : public platform::Behaviour {
  public:
    /// The button pressed and not yet released.
    platform::ObjectHandle pritisnutoDugme;
    /// The controller of the button last pressed or released.
    platform::ComponentHandle<platform::ui::Animator> anim;
    /// The click event; handlers return at once when they find the gate closed.
    static inline ClickEvent OnBtnClick;
    platform::ObjectHandle LevoGore, LevoDole, DesnoDole;
    platform::ComponentHandle<platform::Camera> cam;

    /// Opens the gate as the scene wakes, before any behaviour's start: a panel its scene opens as it
    /// starts (the first-day reward) keeps its hold whatever order the behaviours start in.
    void awake() override;
    void start() override;
    void update() override;

    /// Looks up the camera of "Main Camera" and the corner markers (a missing marker stays none).
    void InitStartPos();
    /// Moves each marker to its viewport corner, 10 units in front of the camera.
    void StartPos();

  private:
    /// The sprite button whose hit area is under the pointer, or nullptr (one point query).
    platform::GameObject* colliderUnderPointer() const;
    void setPressedLook(platform::GameObject& button, bool down);
    /// Forgets the held button, giving it its normal look back.
    void forgetPressed();
};

}  // namespace shell
