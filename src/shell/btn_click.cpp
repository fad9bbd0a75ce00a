/*
 * Turns mouse presses on sprite buttons into click events by polling the input once a frame.
 * update() pins the corner markers, drops the held button while clicks are blocked or unheard,
 * remembers the button under a press, and raises OnBtnClick when the release lands on that same
 * button. The gate it reads is shared with the panels of the whole run.
 */
#include "shell/btn_click.hpp"

#include "platform/scene/collider.hpp"
#include "platform/scene/game_object.hpp"
#include "platform/scene/physics2d.hpp"
#include "platform/scene/world.hpp"
#include "platform/ui/animator.hpp"
#include "services/input.hpp"
#include "services/run_state.hpp"

namespace shell {

namespace {
constexpr const char* kPressed = "bBtnDown";
constexpr float kMarkerDepth = 10;
}  // namespace

void BtnClick::awake() {
    services::RunState::bEnabled.reset();
}

void BtnClick::start() {
    InitStartPos();
}

void BtnClick::InitStartPos() {
    platform::World& world = gameObject().world();
    if (platform::GameObject* o = world.find("Main Camera"))
        cam = o->getHandle<platform::Camera>();
    auto marker = [&](const char* name) {
        platform::GameObject* o = world.find(name);
        return o ? o->handle() : platform::ObjectHandle{};
    };
    LevoGore = marker("LevoGore");
    LevoDole = marker("LevoDole");
    DesnoDole = marker("DesnoDole");
}

void BtnClick::StartPos() {
    if (!cam)
        return;
    auto pin = [&](const platform::ObjectHandle& marker, float x, float y) {
        if (platform::GameObject* o = marker.get())
            o->setPosition(cam->viewportToWorldPoint({x, y, kMarkerDepth}));
    };
    pin(LevoGore, 0, 1);
    pin(LevoDole, 0, 0);
    pin(DesnoDole, 1, 0);
}

void BtnClick::update() {
    StartPos();
    // Tested every frame, not only at the press: a panel that opens while a button is held cancels
    // that press, and the later release raises nothing.
    if (OnBtnClick.empty() || !services::RunState::bEnabled) {
        forgetPressed();
        return;
    }
    if (services::Input::GetMouseButtonDown(0)) {
        platform::GameObject* parent = colliderUnderPointer();
        if (parent && parent->tag() == "button") {
            setPressedLook(*parent, true);
            pritisnutoDugme = parent->handle();
        }
    }
    // Read after the press is handled, so a press and a release seen in the same frame still make
    // a click.
    platform::GameObject* held = pritisnutoDugme.get();
    if (!services::Input::GetMouseButtonUp(0) || !held)
        return;
    // The normal look comes back before the handlers run, and also when the pointer was let go
    // elsewhere, which raises no click.
    setPressedLook(*held, false);
    if (colliderUnderPointer() == held)
        OnBtnClick.raise(*held);
    pritisnutoDugme = {};
}

platform::GameObject* BtnClick::colliderUnderPointer() const {
    if (!cam)
        return nullptr;
    const platform::Vec3 world = cam->screenToWorldPoint(services::Input::mousePosition());
    platform::Collider2D* hit = platform::physics2d::overlapPoint(gameObject().world(), {world.x, world.y});
    return hit ? hit->gameObject().parent() : nullptr;
}

void BtnClick::setPressedLook(platform::GameObject& button, bool down) {
    anim = button.getHandle<platform::ui::Animator>();
    if (anim)
        anim->setBool(kPressed, down);
}

void BtnClick::forgetPressed() {
    // A button forgotten while held would otherwise stay pressed until it is pressed again.
    if (platform::GameObject* held = pritisnutoDugme.get())
        setPressedLook(*held, false);
    pritisnutoDugme = {};
}

}  // namespace shell
