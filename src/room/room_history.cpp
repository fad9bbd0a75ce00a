/*
 * Records undo and redo steps by comparing snapshots of where the room's items rest and which
 * coverings it has. begin sets the baseline last_, and observe compares the room with it and
 * stores the difference as a step. undo and redo move done_, the number of steps in effect, and
 * let apply set one side of a step. apply then takes a new baseline, so its own changes are not
 * recorded as a step. Items are matched by pointer, so a RoomItem must stay the same object when
 * it leaves the room and returns.
 */
#include "room/room_history.hpp"

#include <algorithm>

#include "platform/scene/game_object.hpp"
#include "platform/scene/world.hpp"
#include "room/furniture.hpp"

namespace room {

namespace {

using platform::GameObject;

bool inRoom(const Furniture& furniture, const RoomItem* item) {
    return std::any_of(furniture.furnitureList.begin(), furniture.furnitureList.end(),
                       [item](const auto& i) { return i.get() == item; });
}

void putBack(RoomItem& item, const ItemRest& rest) {
    if (GameObject* object = item.Item.get())
        object->setPosition(rest.position);
    item.LocationX = rest.LocationX;
    item.LocationY = rest.LocationY;
    item.LocationZ = rest.LocationZ;
    item.RBZ = rest.RBZ;
    item.collBG = rest.collBG;
    item.Mirrored = rest.Mirrored;
    Furniture::showMirrored(item);
    // An item put back is at rest; with the flag left set, look would go on treating it as away
    // from its place.
    item.bMove = false;
}

}  // namespace

bool RoomHistory::settling(const Furniture& furniture) {
    return std::any_of(furniture.furnitureList.begin(), furniture.furnitureList.end(),
                       [](const auto& item) { return item->bMove; });
}

const RoomHistory::Entry* RoomHistory::lastEntry(const RoomItem* item) {
    // Both lists keep furnitureList's order, so the next entry is almost always the one asked for.
    const std::size_t n = last_.items.size();
    // Searches in a circle from the hint: with 5 entries and a hint of 3 the order is 3, 4, 0, 1,
    // 2. The hint may equal n after a hit on the last entry, and the modulo wraps it. An empty
    // list skips the loop, so there is no division by zero.
    for (std::size_t k = 0; k < n; ++k) {
        const std::size_t i = (hint_ + k) % n;
        if (last_.items[i].item.get() == item) {
            hint_ = i + 1;
            return &last_.items[i];
        }
    }
    return nullptr;
}

// Reads last_ through lastEntry while filling out. begin passes last_ itself, already emptied, so
// there an item that is moving or held finds no earlier entry and is left out.
void RoomHistory::look(const Furniture& furniture, const GameObject* held, Snapshot& out) {
    out.items.clear();
    out.wall = furniture.WallSpName;
    out.floor = furniture.FloorSpName;
    hint_ = 0;
    for (std::size_t i = 0; i < furniture.furnitureList.size(); ++i) {
        const auto& item = furniture.furnitureList[i];
        const GameObject* object = item->Item.get();
        if (object && !item->bMove && object != held) {
            out.items.push_back({item,
                                 {object->position(), item->LocationX, item->LocationY, item->LocationZ,
                                  item->RBZ, item->collBG, item->Mirrored, i}});
            continue;
        }
        // Away from its place: it counts as where it last rested, or as not there yet.
        const Entry* before = lastEntry(item.get());
        if (!before)
            continue;
        ItemRest rest = before->rest;
        rest.index = i;
        // If the rank fell from 5 to 4 meanwhile, the remembered depth becomes 4 * stepZ, so the
        // old resting place agrees with the new rank.
        if (rest.RBZ != item->RBZ) {
            // Held while another item came to rest and closed up the ranks.
            rest.RBZ = item->RBZ;
            rest.position.z = rest.LocationZ = static_cast<float>(item->RBZ) * furniture.stepZ;
        }
        out.items.push_back({item, rest});
    }
}

void RoomHistory::begin(const Furniture& furniture, const GameObject* held) {
    last_ = {};
    look(furniture, held, last_);
    steps_.clear();
    done_ = 0;
    joining_.clear();
    // These items have no resting place yet. Their first landing belongs to the baseline, not to a
    // step that undo could take back.
    for (const auto& item : furniture.furnitureList)
        if (item->bMove)
            joining_.push_back(item);
}

void RoomHistory::observe(const Furniture& furniture, const GameObject* held) {
    look(furniture, held, now_);
    seen_.assign(last_.items.size(), 0);
    // look has moved the hint, so the search starts over from the first entry.
    hint_ = 0;
    Step step;
    bool joined = false;
    for (const Entry& e : now_.items) {
        const Entry* before = lastEntry(e.item.get());
        if (before) {
            seen_[static_cast<std::size_t>(before - last_.items.data())] = 1;
            if (!before->rest.sameAs(e.rest))
                step.items.push_back({e.item, before->rest, e.rest});
            continue;
        }
        step.items.push_back({e.item, std::nullopt, e.rest});
        // The erase stands before the || so that it runs for each new item; the other way round,
        // it would be skipped once joined is true.
        joined = std::erase(joining_, e.item) > 0 || joined;
    }
    // An entry that no current item matched has left the room, so its change has a before and no
    // after.
    for (std::size_t i = 0; i < last_.items.size(); ++i)
        if (!seen_[i])
            step.items.push_back({last_.items[i].item, last_.items[i].rest, std::nullopt});
    step.wallBefore = last_.wall;
    step.wallAfter = now_.wall;
    step.floorBefore = last_.floor;
    step.floorAfter = now_.floor;
    if (step.items.empty() && step.wallBefore == step.wallAfter && step.floorBefore == step.floorAfter)
        return;
    // The new snapshot becomes the baseline even when no step is stored below, or the same
    // difference would be found again next time.
    std::swap(last_, now_);
    if (joined)
        return;
    // A new step discards the undone ones: with 5 steps and done_ at 3, steps 3 and 4 go, the new
    // one takes index 3 and done_ becomes 4.
    steps_.erase(steps_.begin() + static_cast<std::ptrdiff_t>(done_), steps_.end());
    steps_.push_back(std::move(step));
    if (steps_.size() > kMaxSteps)
        steps_.erase(steps_.begin());
    done_ = steps_.size();
}

RoomHistory::Outcome RoomHistory::undo(Furniture& furniture) {
    if (!canUndo())
        return Outcome::nothing;
    // The count moves before apply runs and is not put back when apply answers full, so the next
    // undo goes on to the step before.
    --done_;
    return apply(furniture, steps_[done_], false);
}

RoomHistory::Outcome RoomHistory::redo(Furniture& furniture) {
    if (!canRedo())
        return Outcome::nothing;
    ++done_;
    return apply(furniture, steps_[done_ - 1], true);
}

// Going forward sets each change's after, going back its before; an empty side means the item is
// not in the room. Removals come first, then additions, then the positions of all items concerned.
RoomHistory::Outcome RoomHistory::apply(Furniture& furniture, const Step& step, bool forward) {
    auto& list = furniture.furnitureList;
    // An item a skipped step left out is not moved; one the step brings back is made anew.
    std::vector<const Change*> adding;
    std::size_t removing = 0;
    for (const Change& c : step.items) {
        const auto& from = forward ? c.before : c.after;
        const auto& to = forward ? c.after : c.before;
        const bool present = inRoom(furniture, c.item.get());
        if (!to && present)
            ++removing;
        if (to && !from && !present)
            adding.push_back(&c);
    }
    // Tested before anything is changed, so a full room stays as it was. With a limit of 30 and 30
    // items, removing one and adding one passes, while adding two gives 31 and is refused. A
    // negative maxElemNo counts as 0, since the cast would make it huge.
    const auto limit = static_cast<std::size_t>(std::max(furniture.maxElemNo, 0));
    if (!adding.empty() && list.size() - removing + adding.size() > limit)
        return Outcome::full;

    for (const Change& c : step.items) {
        if (forward ? c.after : c.before)
            continue;
        const auto it = std::find(list.begin(), list.end(), c.item);
        if (it == list.end())
            continue;
        std::erase(furniture.droppedItemsList, c.item);
        if (GameObject* object = c.item->Item.get())
            object->world().destroy(*object);
        list.erase(it);
    }
    const auto at = [forward](const Change* c) { return (forward ? c->after : c->before)->index; };
    // Lowest index first, so each insert finds the earlier ones in place: B at 1 and C at 2 put
    // into A, D give A, B, C, D. The reverse order would give A, B, D, C.
    std::sort(adding.begin(), adding.end(), [&](const Change* a, const Change* b) { return at(a) < at(b); });
    for (const Change* c : adding) {
        const ItemRest& to = *(forward ? c->after : c->before);
        const auto fresh = furniture.makeResting(c->item->Key, to.position);
        if (!fresh)
            continue;
        // The new object is handed to the old RoomItem, which other steps still point to, instead
        // of putting fresh itself in the list.
        c->item->ID = fresh->ID;
        c->item->Item = fresh->Item;
        c->item->roomPosition = fresh->roomPosition;
        list.insert(list.begin() + static_cast<std::ptrdiff_t>(std::min(to.index, list.size())), c->item);
    }
    for (const Change& c : step.items) {
        const auto& to = forward ? c.after : c.before;
        if (to && inRoom(furniture, c.item.get()))
            putBack(*c.item, *to);
    }
    if (step.wallBefore != step.wallAfter)
        furniture.restoreWall(forward ? step.wallAfter : step.wallBefore);
    if (step.floorBefore != step.floorAfter)
        furniture.restoreFloor(forward ? step.floorAfter : step.floorBefore);

    // Without this new baseline the next observe would record the undo as a step and discard the
    // steps left to redo.
    look(furniture, nullptr, now_);
    std::swap(last_, now_);
    return Outcome::done;
}

}  // namespace room
