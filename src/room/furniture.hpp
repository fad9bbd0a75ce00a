#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/math/math.hpp"
#include "platform/scene/collider.hpp"
#include "platform/scene/component.hpp"
#include "room/room_data.hpp"
#include "room/room_item.hpp"

namespace platform {
class Engine;
class GameObject;
class Sprite;
class World;
}  // namespace platform

namespace platform::ui {
class Animator;
}

namespace services {
class AudioSystem;
}

namespace room {

/// The room editor, on "Main Camera" of the room scene: owns the placed items and the two coverings,
/// creates items from the catalogue, settles released items on the wall, floor or ceiling as their kind
/// allows, ranks them in depth, deletes the ones dropped on the delete zone, and saves and restores the
/// room file of the selected room. Main thread only.
class Furniture : public platform::Behaviour {
  public:
    /// The run's sound, for the delete sound; none while the run has no "AUDIO" (deletions are silent).
    platform::ComponentHandle<services::AudioSystem> audio;
    /// Most room items CreateItem lets the room hold (restored items are not counted).
    std::int32_t maxElemNo = 50;
    /// Every placed item, in order of creation or restoring.
    std::vector<std::shared_ptr<RoomItem>> furnitureList;
    /// Released items that have not come to rest yet; each is also in furnitureList. An entry may be
    /// there twice when an item is released again before it rests.
    std::vector<std::shared_ptr<RoomItem>> droppedItemsList;

    platform::ComponentHandle<platform::BoxCollider2D> collWallFront, collWallLeft, collWallRight, collFloor,
        collMiddle, collMenu, collBottom, collCeiling;
    platform::ComponentHandle<platform::CircleCollider2D> collDELETE;
    /// The delete zone's animation, fired ("tDelete") when an item is deleted.
    platform::ComponentHandle<platform::ui::Animator> animDel;
    platform::ObjectHandle wallEdit, floorEdit;

    /// Depth step between ranks.
    float stepZ = -0.1f;
    /// Keys of the current coverings; empty while none was chosen or restored.
    std::string WallSpName, FloorSpName;

    /// Push speed of a settling item along each axis, in world units per second.
    static constexpr float kPushSpeed = 8;
    /// Physics layers: items that can be picked up, and an item at the moment it is released.
    static constexpr int kItemLayer = 8;
    static constexpr int kReleasedLayer = 12;

    /// Makes the catalogue entry `key` at the button position `location`: a covering for groups 7 (wall)
    /// and 8 (floor), else a room item that starts to settle. False when the item menu should show its
    /// alert: unknown key, covering sprite or item template missing, or the room full.
    bool CreateItem(const std::string& key, int menu, platform::Vec3 location);
    /// An item released by the player (already on the release layer) or just made: deleted when it
    /// touches the delete zone, otherwise it starts to settle.
    void DropItem(const std::string& itemID, platform::GameObject& item);
    /// Turns the placed item `itemID` to face the other way (a double tap on it): mirrored left to right
    /// about its centre, its collider with it; place, rank and depth stay. False when no such item.
    bool Mirror(const std::string& itemID);
    /// Gives the item's object the look its Mirrored flag asks for.
    static void showMirrored(RoomItem& item);
    /// Ranks an item that has come to rest in front of all resting items and closes the gap it leaves.
    void SetZPos(RoomItem& droppedItem);
    /// Writes the room file of the selected room; failures are logged. A file Load could not read is
    /// never written over.
    void Save();
    /// A room file being written on the worker pool (startSave). wait() waits for the write and logs and
    /// reports a failure as Save does; one not waited for is waited for as it goes, so no write outlives
    /// its caller or goes unreported. Empty when there is nothing to wait for.
    class [[nodiscard]] PendingSave {
      public:
        PendingSave() = default;
        PendingSave(PendingSave&& other) noexcept = default;
        PendingSave& operator=(PendingSave&& other) = delete;
        ~PendingSave();
        void wait();

      private:
        friend class Furniture;
        PendingSave(platform::Engine& engine, std::filesystem::path file,
                    std::future<std::pair<bool, std::string>> written);

        platform::Engine* engine_ = nullptr;
        std::filesystem::path file_;
        std::future<std::pair<bool, std::string>> written_;
    };
    /// Save with the file written on the worker pool while the caller goes on (the pause draws the
    /// thumbnail meanwhile). Wait for it before the pause returns.
    [[nodiscard]] PendingSave startSave();
    /// Restores the room from its file, if there is one. A file that does not decode is logged and set
    /// aside (platform::setAside); one that cannot be read at all is logged and left as it is, the room
    /// opening empty for this visit.
    void Load();

    /// A new object of the catalogue item `key` at `at`, resting there (not settling, not counted against
    /// maxElemNo), named with the next IDcounter, its rank taken from the depth; not yet in furnitureList.
    /// Nullptr when the key is not in the catalogue or its template is missing. Restoring and undo use it.
    std::shared_ptr<RoomItem> makeResting(const std::string& key, platform::Vec3 at);
    /// Puts a covering back: `key` on the wall or the floor, remembered in WallSpName or FloorSpName; a key
    /// that is empty or has no sprite shows the surface the scene started with.
    void restoreWall(const std::string& key);
    void restoreFloor(const std::string& key);

    /// Finds the collision areas, the delete zone and the surfaces; throws platform::SceneError when the
    /// scene lacks one of them.
    void start() override;
    /// The settling pass: moves each settling item one step, or ranks it when it comes to rest.
    void update() override;

  private:
    platform::World& world() const;
    platform::Routine dLoad();
    bool applyCovering(const std::string& sheetFolder, const std::string& key,
                       platform::ObjectHandle surface);
    /// A new item object from the template "prefabs/" + name, or nullptr (logged) when there is none.
    platform::GameObject* makeFromTemplate(const std::string& name);
    void place(RoomItem& item);

    /// The surfaces' sprites as the scene made them, for a covering taken back.
    std::shared_ptr<const platform::Sprite> bareWall_, bareFloor_;
    /// The room file could not be read (or set aside): it may hold the player's room, so it stays.
    bool keepFile_ = false;
    struct RoomBytes {
        std::filesystem::path file;
        std::string bytes;
    };
    // What Save writes; nullopt (logged and reported) when the file is kept as it is.
    std::optional<RoomBytes> roomBytes();
    static void reportSave(platform::Engine& engine, const std::filesystem::path& file, bool written,
                           const std::string& error);
};

}  // namespace room
