/*
 * Keeps the room's items and its two coverings: makes them, settles and ranks the items, and saves
 * and restores the room. A made or released item goes to DropItem, which destroys it on the delete
 * zone or queues it in droppedItemsList; update pushes queued items each frame until settleStep
 * says they rest, then SetZPos ranks them. That list and furnitureList point to the same RoomItem
 * objects, so a change through one shows in the other. start must find the colliders and surfaces
 * before the rest can run. Save and startSave encode through roomBytes, which refuses once Load
 * has set keepFile_.
 */
#include "room/furniture.hpp"

#include <algorithm>
#include <cmath>
#include <future>

#include "catalogue/menu_items.hpp"
#include "platform/files/atomic_file.hpp"
#include "platform/images/sprite.hpp"
#include "platform/os/log.hpp"
#include "platform/os/text_escape.hpp"
#include "platform/scene/camera.hpp"
#include "platform/scene/engine.hpp"
#include "platform/scene/object_template.hpp"
#include "platform/scene/physics2d.hpp"
#include "platform/scene/sprite_renderer.hpp"
#include "platform/threads/worker_pool.hpp"
#include "platform/ui/animator.hpp"
#include "room/interfejs.hpp"
#include "room/room_file.hpp"
#include "room/settle_rules.hpp"
#include "services/audio_system.hpp"
#include "services/run_state.hpp"

namespace room {

namespace {

using platform::GameObject;
using platform::Vec3;

// Menu groups whose entries are coverings. CreateItem handles them before it looks at maxElemNo,
// so wall and floor can still be changed in a full room.
constexpr int kWallMenu = 7;
constexpr int kFloorMenu = 8;
/// The delete zone sits at the view's left edge, halfway up, this far in.
constexpr float kDeleteZoneInset = 0.9f;
// Distance in front of the camera at which the point on the view's edge is taken.
constexpr float kDeleteZoneDistance = 5;
/// Depth of an item that is not ranked yet (just made, or held by the player).
constexpr float kUnrankedZ = -5;

constexpr std::string_view kRequiredBy = "scene \"igra\": Furniture";

[[noreturn]] void missing(const std::string& what) {
    throw platform::SceneError(std::string(kRequiredBy) + " needs " + what);
}

template <class T>
platform::ComponentHandle<T> findCollider(platform::World& world, const char* name) {
    return world.require<T>(name, kRequiredBy, "object", " with its collider");
}

// Null when the surface has no renderer or the renderer no sprite. The handle is used untested, so
// the surface must exist; start calls this right after requireObject.
std::shared_ptr<const platform::Sprite> surfaceSprite(platform::ObjectHandle surface) {
    const auto* renderer = surface->getComponent<platform::SpriteRenderer>();
    return renderer ? renderer->sprite : nullptr;
}

void showSprite(platform::ObjectHandle surface, std::shared_ptr<const platform::Sprite> sprite) {
    if (GameObject* o = surface.get())
        if (auto* renderer = o->getComponent<platform::SpriteRenderer>())
            renderer->sprite = std::move(sprite);
}

// The result is filled by position, so update must list the areas in the order CollBG takes them:
// front wall, middle, floor, left wall, right wall, bottom, menu, ceiling.
CollBG touching(const platform::Bounds2D& box, const platform::Bounds2D (&areas)[8]) {
    return {box.intersects(areas[0]), box.intersects(areas[1]), box.intersects(areas[2]),
            box.intersects(areas[3]), box.intersects(areas[4]), box.intersects(areas[5]),
            box.intersects(areas[6]), box.intersects(areas[7])};
}

}  // namespace

platform::World& Furniture::world() const {
    return gameObject().world();
}

void Furniture::start() {
    platform::World& w = world();
    collWallFront = findCollider<platform::BoxCollider2D>(w, "wallCollider");
    collWallLeft = findCollider<platform::BoxCollider2D>(w, "leftWallCollider");
    collWallRight = findCollider<platform::BoxCollider2D>(w, "rightWallCollider");
    collFloor = findCollider<platform::BoxCollider2D>(w, "floorCollider");
    collMiddle = findCollider<platform::BoxCollider2D>(w, "middleCollider");
    collMenu = findCollider<platform::BoxCollider2D>(w, "menuCollider");
    collBottom = findCollider<platform::BoxCollider2D>(w, "bottomCollider");
    collCeiling = findCollider<platform::BoxCollider2D>(w, "ceilingCollider");
    collDELETE = findCollider<platform::CircleCollider2D>(w, "collDELETE");

    const platform::Camera* camera = platform::Camera::main(w);
    if (!camera)
        missing("a main camera");
    // x 0 and y 0.5 name the middle of the view's left edge. The zone is placed once, from the
    // view as it is at this moment.
    const Vec3 edge = camera->viewportToWorldPoint({0, 0.5f, kDeleteZoneDistance});
    collDELETE.object()->setPosition({edge.x + kDeleteZoneInset, edge.y, edge.z});
    animDel = collDELETE.object()->getHandle<platform::ui::Animator>();

    wallEdit = w.requireObject("wallEdit", kRequiredBy);
    floorEdit = w.requireObject("floorEdit", kRequiredBy);
    // The bare sprites are taken before the load starts; afterwards a restored covering could be
    // on the surface and would be remembered as the bare one.
    bareWall_ = surfaceSprite(wallEdit);
    bareFloor_ = surfaceSprite(floorEdit);
    startRoutine(dLoad());
    if (GameObject* o = w.find("AUDIO"))
        audio = o->getHandle<services::AudioSystem>();
}

platform::Routine Furniture::dLoad() {
    Load();
    co_await platform::WaitSeconds{0.2};
}

bool Furniture::CreateItem(const std::string& key, int menu, Vec3 location) {
    const auto& catalogue = catalogue::MenuItems::mitd();
    if (!catalogue.contains(key))
        return false;
    const auto& entry = catalogue.get(key);
    // A NaN or an infinity would otherwise go unnoticed into the object's position and into the
    // Location fields that are saved with the room.
    if (!std::isfinite(location.x) || !std::isfinite(location.y) || !std::isfinite(location.z)) {
        platform::Log::info("Item " + key + " not made: its position is not a finite number");
        return false;
    }
    if (menu == kFloorMenu) {
        // The key is recorded only once its sprite has been found, so a covering that fails leaves
        // both the surface and the saved name as they were.
        if (!applyCovering("floorTiles/", key, floorEdit))
            return false;
        FloorSpName = key;
        return true;
    }
    if (menu == kWallMenu) {
        if (!applyCovering("wallTiles/", key, wallEdit))
            return false;
        WallSpName = key;
        return true;
    }
    // furnitureList holds restored items too, so they take up room here: with 50 in the list
    // nothing more is made. Load itself does not test the limit.
    if (static_cast<std::int32_t>(furnitureList.size()) >= maxElemNo)
        return false;
    GameObject* object = makeFromTemplate(entry->Name);
    // A missing template is reported like a missing covering, so the player sees the alert.
    if (!object)
        return false;
    // Only the button's x decides where the item appears; it starts at height 0 and the settling
    // pass moves it from there. location.y goes no further than LocationY, which place overwrites
    // once the item rests.
    object->setPosition({location.x, 0, kUnrankedZ});
    // The counter keeps two items of one key apart: at 12, key "M03_07" gives "12*M03_07".
    // DropItem and Mirror find the item by this name, copied into ID.
    object->setName(std::to_string(services::RunState::IDcounter++) + "*" + key);

    auto item = std::make_shared<RoomItem>();
    item->ID = object->name();
    item->Item = object->handle();
    item->Key = key;
    item->LocationX = location.x;
    item->LocationY = location.y;
    item->LocationZ = location.z;
    // One past the count so far: beside three items ranked 1 to 3 the new one gets 4, and SetZPos
    // then has no rank above it to lower.
    item->RBZ = static_cast<std::int32_t>(furnitureList.size()) + 1;
    item->roomPosition = entry->RoomPos;
    // The item must be listed before the drop, because DropItem looks it up in furnitureList both
    // to delete and to queue it. The drop may destroy the object, so nothing touches it
    // afterwards.
    furnitureList.push_back(item);
    DropItem(object->name(), *object);
    return true;
}

void Furniture::DropItem(const std::string& itemID, GameObject& item) {
    const Vec3 centre = collDELETE.object()->position();
    // The query asks for the release layer alone, so resting items that lie near the zone on the
    // item layer do not trigger a deletion.
    if (platform::physics2d::overlapCircle(world(), centre.xy(), collDELETE->radius,
                                           platform::physics2d::layerBit(kReleasedLayer))) {
        // Runs from the back so that erasing entry i leaves the indexes still to be visited
        // unchanged.
        for (auto i = furnitureList.size(); i-- > 0;) {
            if (furnitureList[i]->ID != item.name())
                continue;
            // The settling pass must never reach a destroyed item: drop its pending entries too.
            std::erase(droppedItemsList, furnitureList[i]);
            furnitureList.erase(furnitureList.begin() + static_cast<std::ptrdiff_t>(i));
            world().destroy(item);
            if (animDel)
                animDel->setTrigger("tDelete");
            if (audio)
                audio->PlayDelete();
        }
        return;
    }
    // Back on the layer that DragHandler's kItemMask selects, so the item can be picked up again,
    // and off the layer the delete zone's query looks at.
    item.setLayer(kItemLayer);
    for (const auto& entry : furnitureList) {
        if (entry->ID != itemID)
            continue;
        entry->bMove = true;
        droppedItemsList.push_back(entry);
    }
}

bool Furniture::Mirror(const std::string& itemID) {
    const auto it = std::find_if(furnitureList.begin(), furnitureList.end(),
                                 [&](const auto& item) { return item->ID == itemID; });
    if (it == furnitureList.end())
        return false;
    RoomItem& item = **it;
    item.Mirrored = !item.Mirrored;
    showMirrored(item);
    return true;
}

void Furniture::showMirrored(RoomItem& item) {
    if (GameObject* object = item.Item.get()) {
        // The sign of the x scale mirrors the picture and the colliders' offsets together.
        const float x = std::fabs(object->localScale.x);
        // Built from the absolute value, so repeated calls do not flip the item back: a scale of
        // 1.5 or -1.5 becomes -1.5 when mirrored and 1.5 when not.
        object->localScale.x = item.Mirrored ? -x : x;
    }
}

void Furniture::update() {
    if (droppedItemsList.empty())
        return;
    const platform::Bounds2D areas[8] = {
        collWallFront->bounds(), collMiddle->bounds(), collFloor->bounds(), collWallLeft->bounds(),
        collWallRight->bounds(), collBottom->bounds(), collMenu->bounds(),  collCeiling->bounds()};
    // Distance for this frame, so the speed does not depend on the frame rate: 8 units per second
    // over 0.02 s is 0.16.
    const float step = kPushSpeed * engine().time().deltaTime();
    for (auto i = droppedItemsList.size(); i-- > 0;) {
        RoomItem& entry = *droppedItemsList[i];
        if (!entry.bMove)
            continue;
        GameObject* object = entry.Item.get();
        const auto* collider = object ? object->getComponent<platform::Collider2D>() : nullptr;
        if (!collider)
            continue;
        // Contacts are taken once, before either push, so the sideways and the vertical push of a
        // frame answer the same situation and may add up to a diagonal move.
        entry.collBG = touching(collider->bounds(), areas);
        const SettleStep s = settleStep(entry.roomPosition, entry.collBG);
        if (s.rests) {
            // The item is still queued while it is ranked, so the loop in SetZPos passes over it
            // and its new place is set once, at the end.
            SetZPos(entry);
            entry.bMove = false;
            droppedItemsList.erase(droppedItemsList.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        if (s.pushX != 0)
            object->setPosition(object->position() + Vec3{static_cast<float>(s.pushX) * step, 0, 0});
        if (s.pushY != 0)
            object->setPosition(object->position() + Vec3{0, static_cast<float>(s.pushY) * step, 0});
    }
}

// Takes the item out of its old rank and puts it on top. With resting ranks 1 to 4 and the item at
// 2, ranks 3 and 4 become 2 and 3 and the item gets 4.
void Furniture::SetZPos(RoomItem& droppedItem) {
    const std::int32_t r = droppedItem.RBZ;
    for (const auto& c : furnitureList) {
        // Items still settling keep rank and place for now; they go through this method themselves
        // when they come to rest.
        if (std::find(droppedItemsList.begin(), droppedItemsList.end(), c) != droppedItemsList.end())
            continue;
        if (c->RBZ > r)
            --c->RBZ;
        place(*c);
    }
    droppedItem.RBZ = static_cast<std::int32_t>(furnitureList.size());
    place(droppedItem);
}

void Furniture::place(RoomItem& item) {
    GameObject* object = item.Item.get();
    if (!object)
        return;
    const Vec3 p = object->position();
    // stepZ is negative, so a higher rank means a smaller z, nearer the front: rank 3 lies at
    // about -0.3. makeResting turns this depth back into the rank, so the two formulas must stay
    // inverse to each other.
    object->setPosition({p.x, p.y, static_cast<float>(item.RBZ) * stepZ});
    const Vec3 now = object->position();
    item.LocationX = now.x;
    item.LocationY = now.y;
    item.LocationZ = now.z;
}

std::optional<Furniture::RoomBytes> Furniture::roomBytes() {
    RoomData data;
    data.room = services::RunState::SelectedRoom;
    // This copies pointers, not items, so the data must be encoded here on the main thread, before
    // a worker starts and the items move on.
    data.saveFurnitureList = furnitureList;
    data.wallTexName = WallSpName;
    data.floorTexName = FloorSpName;
    platform::Log::info("f&w" + FloorSpName + "  " + WallSpName);
    const auto file = roomFilePath(engine().dataPath(), services::RunState::SelectedRoom);
    // After such a load the room opened empty, and writing it would replace the player's stored
    // room with that empty one.
    if (keepFile_) {
        platform::Log::info("Room not saved: " + file.string() +
                            ", which could not be read or set aside, is kept as it is");
        engine().saveFailed("the room (" + file.filename().string() + ")");
        return std::nullopt;
    }
    return RoomBytes{file, encodeRoomData(data)};
}

// Static and handed the engine, because a PendingSave reports through it without holding a
// Furniture.
void Furniture::reportSave(platform::Engine& engine, const std::filesystem::path& file, bool written,
                           const std::string& error) {
    if (written)
        return;
    platform::Log::info("Cannot save the room: " + error);
    engine.saveFailed("the room (" + file.filename().string() + ")");
}

void Furniture::Save() {
    const auto room = roomBytes();
    if (!room)
        return;
    std::string error;
    // error is passed by reference, so reportSave reads what the write put there, whichever
    // argument is evaluated first.
    reportSave(engine(), room->file, platform::writeFileAtomicIfChanged(room->file, room->bytes, &error),
               error);
}

Furniture::PendingSave::PendingSave(platform::Engine& engine, std::filesystem::path file,
                                    std::future<std::pair<bool, std::string>> written)
    : engine_(&engine), file_(std::move(file)), written_(std::move(written)) {}

Furniture::PendingSave::~PendingSave() {
    try {
        wait();
    } catch (const std::exception& e) {
        // Nothing may leave a destructor: the failure is logged at least.
        platform::Log::info(std::string("Cannot save the room: ") + e.what());
    }
}

void Furniture::PendingSave::wait() {
    // A future stops being valid once get has run or it has been moved from, so a second wait, or
    // the destructor after a wait, does not report the same write again.
    if (!written_.valid())
        return;
    // Blocks until the worker is done and rethrows what it threw; wait passes that on to its
    // caller, while the destructor catches it.
    const auto [ok, error] = written_.get();
    reportSave(*engine_, file_, ok, error);
}

Furniture::PendingSave Furniture::startSave() {
    auto room = roomBytes();
    if (!room)
        return {};
    // The worker owns a copy of the path and the bytes, so the room can change during the write
    // and no scene data is read off the main thread.
    auto written = platform::WorkerPool::shared().run([room = *room] {
        std::string error;
        const bool ok = platform::writeFileAtomicIfChanged(room.file, room.bytes, &error);
        return std::pair{ok, error};
    });
    return PendingSave(engine(), room->file, std::move(written));
}

void Furniture::Load() {
    const auto file = roomFilePath(engine().dataPath(), services::RunState::SelectedRoom);
    // Only a file that is not there opens an empty room; one that cannot even be looked at is kept.
    std::error_code ec;
    // Any other trouble yields a type other than not_found and goes on to readRoomFile, whose
    // exceptions decide what happens to the file.
    if (std::filesystem::status(file, ec).type() == std::filesystem::file_type::not_found)
        return;
    RoomData data;
    try {
        data = readRoomFile(file);
    } catch (const RoomFileUnreadable& e) {
        keepFile_ = true;
        platform::Log::info(std::string("Cannot restore the room: ") + e.what() +
                            "; the room opens empty and the file is left as it is");
        return;
    } catch (const RoomFileError& e) {
        // Keep the damaged file for a look, out of the way of the next save.
        std::string why;
        const auto aside = platform::setAside(file, &why);
        // Once the damaged file has been moved away, its path is free and saving works as usual;
        // if it could not be moved, roomBytes refuses to write over it.
        keepFile_ = !aside;
        platform::Log::info(std::string("Cannot restore the room: ") + e.what() +
                            (aside ? "; kept as " + aside->filename().string()
                                   : "; it cannot be set aside (" + why + ") and is left as it is"));
        return;
    }
    // The keys are kept even when applyCovering fails below, so the next save writes them back
    // instead of losing the player's choice.
    WallSpName = data.wallTexName;
    FloorSpName = data.floorTexName;
    applyCovering("wallTiles/", WallSpName, wallEdit);
    applyCovering("floorTiles/", FloorSpName, floorEdit);

    for (const auto& stored : data.saveFurnitureList) {
        auto item = makeResting(stored->Key, {stored->LocationX, stored->LocationY, stored->LocationZ});
        if (!item) {
            // Left out of the room, and so of the file at its next save: said, so the item is not lost
            // without a word.
            const bool known = catalogue::MenuItems::mitd().contains(stored->Key);
            platform::Log::info("Left out of the room: item " + platform::quote(stored->Key) +
                                (known ? ", which cannot be made" : ", which the catalogue does not know"));
            continue;
        }
        // The flag comes first, since showMirrored reads the look from it.
        item->Mirrored = stored->Mirrored;
        showMirrored(*item);
        furnitureList.push_back(item);
        // Saved before it came to rest (where it was made, under the item menu's bar, where no press
        // reaches it): it settles again, ranked behind none, as a new item would be.
        if (stored->bMove) {
            item->bMove = true;
            droppedItemsList.push_back(item);
        }
    }
    // Done after the loop, when the count is final: with six items each unsettled one gets 7, so
    // its landing lowers none of the ranks 1 to 6.
    for (const auto& settling : droppedItemsList)
        settling->RBZ = static_cast<std::int32_t>(furnitureList.size()) + 1;
}

std::shared_ptr<RoomItem> Furniture::makeResting(const std::string& key, Vec3 at) {
    const auto& catalogue = catalogue::MenuItems::mitd();
    if (!catalogue.contains(key))
        return nullptr;
    const auto& entry = catalogue.get(key);
    GameObject* object = makeFromTemplate(entry->Name);
    if (!object)
        return nullptr;
    object->setPosition(at);
    object->setName(std::to_string(services::RunState::IDcounter++) + "*" + key);

    auto item = std::make_shared<RoomItem>();
    item->ID = object->name();
    item->Item = object->handle();
    item->Key = key;
    item->LocationX = at.x;
    item->LocationY = at.y;
    item->LocationZ = at.z;
    // Ranks come back from the depths (halves to even), so the front-to-back order survives.
    const float rank = std::clamp(at.z / stepZ, -1e9f, 1e9f);
    // A depth of -0.34 gives 3.4 and so rank 3. The clamp to a thousand million keeps a far-off
    // depth within what an int32 can hold, as converting a larger float would be undefined.
    item->RBZ = static_cast<std::int32_t>(std::nearbyint(rank));
    item->roomPosition = entry->RoomPos;
    return item;
}

// The key is recorded before the lookup and stays even if no sprite is found, so undoing back to
// an empty key also empties the saved name.
void Furniture::restoreWall(const std::string& key) {
    WallSpName = key;
    if (!applyCovering("wallTiles/", key, wallEdit))
        showSprite(wallEdit, bareWall_);
}

void Furniture::restoreFloor(const std::string& key) {
    FloorSpName = key;
    if (!applyCovering("floorTiles/", key, floorEdit))
        showSprite(floorEdit, bareFloor_);
}

// Goes from the catalogue entry to its atlas and on to the sprite named in the entry. The surface
// is touched only after all three are found, so on false it still shows what it did.
bool Furniture::applyCovering(const std::string& sheetFolder, const std::string& key,
                              platform::ObjectHandle surface) {
    const auto& catalogue = catalogue::MenuItems::mitd();
    if (!catalogue.contains(key))
        return false;
    const auto& entry = catalogue.get(key);
    std::shared_ptr<const platform::SpriteSheet> sheet;
    try {
        sheet = engine().resources().tryLoad<platform::SpriteSheet>(sheetFolder + entry->Atlas);
    } catch (const platform::ResourceError& e) {
        platform::Log::info(e.what());
        return false;
    }
    auto sprite = sheet ? sheet->find(entry->Name) : nullptr;
    if (!sprite)
        return false;
    showSprite(surface, std::move(sprite));
    return true;
}

GameObject* Furniture::makeFromTemplate(const std::string& name) {
    try {
        auto t = engine().resources().tryLoad<platform::ObjectTemplate>("prefabs/" + name);
        if (!t)
            return nullptr;
        GameObject& object = engine().scenes().instantiate(*t, world());
        // update passes over an item without a collider, so it would never come to rest; the
        // object is removed again and the caller sees an ordinary failure.
        if (!object.getComponent<platform::Collider2D>()) {
            platform::Log::info("Item template prefabs/" + name + " has no collider");
            world().destroy(object);
            return nullptr;
        }
        return &object;
    } catch (const std::exception& e) {
        // Whatever goes wrong while loading or building ends as nullptr, so CreateItem and
        // makeResting need only that one test.
        platform::Log::info(std::string("Cannot make the item prefabs/") + name + ": " + e.what());
        return nullptr;
    }
}

}  // namespace room
