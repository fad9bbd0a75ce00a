#include "room/drag_handler.hpp"

#include <algorithm>
#include <cmath>

#include "pictures/capture_cam.hpp"
#include "platform/scene/collider.hpp"
#include "platform/scene/engine.hpp"
#include "platform/scene/physics2d.hpp"
#include "platform/scene/scene_loader.hpp"
#include "platform/ui/event_dispatcher.hpp"
#include "room/furniture.hpp"
#include "services/input.hpp"

namespace room {

namespace {
using platform::Vec3;

constexpr float kFourToThree = 1.3333334f;
/// How far the room reaches beyond a 4:3 view on each side, in world units.
constexpr float kRoomMargin = 1.78f;
constexpr float kViewZ = -10;

// The item drawn in front at the point: the nearest, and of equally near ones the one made last, as
// the view draws them.
platform::Collider2D* frontItem(const platform::World& world, platform::Vec2 point) {
    platform::Collider2D* front = nullptr;
    for (auto* hit : platform::physics2d::overlapPointAll(world, point, DragHandler::kItemMask))
        if (!front || hit->gameObject().position().z <= front->gameObject().position().z)
            front = hit;
    return front;
}

bool pressOnWidget() {
    const auto* dispatcher = platform::ui::EventDispatcher::current();
    return dispatcher && dispatcher->pointerOverWidget();
}

// A press that travels this many pixels is a drag, not a tap, for the room as for the UI.
float dragThreshold() {
    const auto* dispatcher = platform::ui::EventDispatcher::current();
    return static_cast<float>(dispatcher ? dispatcher->dragThreshold
                                         : platform::ui::EventDispatcher::kDefaultDragThreshold);
}

platform::Vec2 pointerScreen() {
    return services::Input::mousePosition().xy();
}
}  // namespace

void DragHandler::start() {
    platform::GameObject* camera = gameObject().world().find("Main Camera");
    if (!camera || !camera->getComponent<platform::Camera>())
        throw platform::SceneError("scene \"igra\": DragHandler needs \"Main Camera\" with its camera");
    mainCamera = camera->getHandle<platform::Camera>();
    fitLimits();
    furniture = gameObject().getHandle<Furniture>();
}

void DragHandler::onScreenChanged() {
    if (mainCamera)
        fitLimits();
}

void DragHandler::fitLimits() {
    const platform::Screen& screen = engine().screen();
    const float s = mainCamera->orthographicSize;
    const float a = static_cast<float>(screen.width) / static_cast<float>(screen.height);
    roomMinMaxMove[0].minX = s * (a - kFourToThree) - kRoomMargin;
    roomMinMaxMove[0].maxX = kRoomMargin - s * (a - kFourToThree);
    clamp();
    // Crossed limits (very wide screens) hold the view at maxX.
    const float fromX = std::min(roomMinMaxMove[0].minX, roomMinMaxMove[0].maxX);
    // The room's pictures are made ahead, so the first pan across it waits for none.
    engine().prepareCameraReach(*mainCamera, fromX, roomMinMaxMove[0].maxX);
    if (platform::GameObject* capture = gameObject().world().find("ScreenCaptureCam"))
        if (auto* cam = capture->getComponent<pictures::CaptureCam>())
            // That view is then the whole picture.
            cam->SetCam(fromX, roomMinMaxMove[0].maxX);
}

void DragHandler::clamp() {
    platform::GameObject& view = gameObject();
    const MoveLimit& limit = roomMinMaxMove[static_cast<std::size_t>(selectedRoom)];
    Vec3 p = view.position();
    if (p.x < limit.minX)
        view.setPosition(p = {limit.minX, p.y, kViewZ});
    if (p.x > limit.maxX)
        view.setPosition({limit.maxX, p.y, kViewZ});
}

Vec3 DragHandler::pointerWorld() const {
    const Vec3 p = mainCamera->screenToWorldPoint(services::Input::mousePosition());
    return {p.x, p.y, 0};
}

void DragHandler::update() {
    if (bDrag || bCameraMove) {
        const Vec3 p = pointerWorld();
        if (bDrag) {
            const platform::Vec2 d = pointerScreen() - pressPoint_;
            const float travelled = std::sqrt(d.x * d.x + d.y * d.y);
            if (travelled > 0 && travelled >= dragThreshold())
                travelled_ = true;
            // A pointer the camera cannot map (a degenerate view) must not carry the item off to NaN.
            platform::GameObject* item = draggedItem.get();
            if (item && std::isfinite(p.x) && std::isfinite(p.y))
                item->setPosition(startDelta + Vec3{p.x, p.y, kHeldZ});
        } else {
            platform::GameObject& view = gameObject();
            view.setPosition(view.position() + (prevMousePos - Vec3{p.x, 0, 0}));
            clamp();
        }
    } else if (services::Input::GetMouseButtonDown(0) && !pressOnWidget()) {
        const Vec3 p = pointerWorld();
        platform::World& world = gameObject().world();
        auto* hit = frontItem(world, p.xy());
        if (hit && hit->gameObject().tag() == "item") {
            bDrag = true;
            draggedItem = hit->gameObject().handle();
            const Vec3 delta = hit->gameObject().position() - p;
            startDelta = {delta.x, delta.y, 0};
            pressPoint_ = pointerScreen();
            pressTime_ = engine().time().time();
            travelled_ = false;
            pressedResting_ = resting(hit->gameObject());
        } else if (auto* area = platform::physics2d::overlapPoint(world, p.xy(), kBackgroundMask);
                   area && area->gameObject().tag() == "background" &&
                   area->gameObject().name() != "menuCollider") {
            bCameraMove = true;
            prevMousePos = {p.x, 0, 0};
            tappedItem_ = {};
        }
    }
    if (services::Input::GetMouseButtonUp(0) && (bDrag || bCameraMove)) {
        bCameraMove = false;
        bDrag = false;
        if (platform::GameObject* item = draggedItem.get()) {
            // Only an item carried there is let go on the delete zone: a tap on one that lies over it (a
            // new item appears at its button, across the zone) drops it where it lies.
            item->setLayer(travelled_ ? Furniture::kReleasedLayer : Furniture::kItemLayer);
            if (furniture) {
                furniture->DropItem(item->name(), *item);
                tapped(*item);
            }
        }
        draggedItem = {};
    }
}

bool DragHandler::resting(const platform::GameObject& item) const {
    if (!furniture)
        return false;
    for (const auto& entry : furniture->furnitureList)
        if (entry->Item.get() == &item)
            return !entry->bMove;
    return false;
}

void DragHandler::tapped(platform::GameObject& item) {
    if (travelled_) {
        tappedItem_ = {};
        return;
    }
    // The first tap drops the item where it lies, as any release does, so it may still be settling at
    // the second press: only the first needs to find it resting.
    if (tappedItem_.get() == &item && pressTime_ - tappedAt_ <= kDoubleTap) {
        furniture->Mirror(item.name());
        tappedItem_ = {};
        return;
    }
    tappedItem_ = pressedResting_ ? item.handle() : platform::ObjectHandle{};
    tappedAt_ = engine().time().time();
}

}  // namespace room
