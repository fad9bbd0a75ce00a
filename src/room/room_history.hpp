#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/math/math.hpp"
#include "room/coll_bg.hpp"
#include "room/room_item.hpp"

namespace platform {
class GameObject;
}

namespace room {

class Furniture;

/// Where a resting item lies and how it ranks: what undo and redo put back.
struct ItemRest {
    platform::Vec3 position;
    float LocationX = 0, LocationY = 0, LocationZ = 0;
    std::int32_t RBZ = 0;
    CollBG collBG;
    bool Mirrored = false;
    /// Its place in furnitureList, where an item brought back goes (not part of the comparison).
    std::size_t index = 0;

    bool sameAs(const ItemRest& o) const {
        return position == o.position && LocationX == o.LocationX && LocationY == o.LocationY &&
               LocationZ == o.LocationZ && RBZ == o.RBZ && collBG == o.collBG && Mirrored == o.Mirrored;
    }
};

/// The player's finished actions in one visit to a room, for undo and redo. It watches the room at rest:
/// each look that finds the resting room changed (an item placed, moved or mirrored has come to rest, an
/// item was deleted, a covering changed) records one step with every item it changed, ranks included, so
/// undoing the step gives back the ranks and depths as they were. Items still settling or held by the player
/// count as where they last rested (a new item as not there yet). Undo and redo only run while nothing
/// settles. Nothing of it is stored. Main thread only.
class RoomHistory {
  public:
    static constexpr std::size_t kMaxSteps = 100;

    /// What an undo or redo did.
    enum class Outcome {
        done,
        nothing,  ///< no step to take
        full,     ///< the step would bring an item back into a full room: skipped
    };

    /// Takes the room as it opened. Items settling at that moment join it when they rest, without a step.
    void begin(const Furniture& furniture, const platform::GameObject* held);
    /// Records what changed in the resting room since the last look as one step; a step after an undo
    /// drops the steps that could be redone. `held` is the item the player drags, if any.
    void observe(const Furniture& furniture, const platform::GameObject* held);

    bool canUndo() const { return done_ > 0; }
    bool canRedo() const { return done_ < steps_.size(); }
    /// Steps kept, and how many of them are done (the rest can be redone).
    std::size_t size() const { return steps_.size(); }
    std::size_t position() const { return done_; }

    /// Takes back the last step done, or does again the next step undone; the room must be at rest. A
    /// step that would bring an item back into a full room (maxElemNo) is skipped: nothing changes, and
    /// the next undo or redo goes on past it. An item brought back gets a fresh name.
    Outcome undo(Furniture& furniture);
    Outcome redo(Furniture& furniture);

    /// Some item of the room is still settling.
    static bool settling(const Furniture& furniture);

  private:
    struct Entry {
        std::shared_ptr<RoomItem> item;
        ItemRest rest;
    };
    /// The resting room.
    struct Snapshot {
        std::vector<Entry> items;  // in furnitureList order
        std::string wall, floor;
    };
    struct Change {
        std::shared_ptr<RoomItem> item;
        std::optional<ItemRest> before, after;  // none: not in the room
    };
    struct Step {
        std::vector<Change> items;
        std::string wallBefore, wallAfter, floorBefore, floorAfter;
    };

    void look(const Furniture& furniture, const platform::GameObject* held, Snapshot& out);
    const Entry* lastEntry(const RoomItem* item);
    Outcome apply(Furniture& furniture, const Step& step, bool forward);

    Snapshot last_, now_;
    std::vector<char> seen_;
    std::size_t hint_ = 0;
    std::vector<Step> steps_;
    std::size_t done_ = 0;
    /// Items that were settling when the room opened: their first rest is part of the room as it opened.
    std::vector<std::shared_ptr<RoomItem>> joining_;
};

}  // namespace room
