#pragma once

#include <string>

#include "catalogue/room_position.hpp"

namespace catalogue {

/// One catalogue entry. Held by reference: the catalogue and every lookup result share the same objects,
/// so a change of `Locked` shows everywhere.
struct MenuItemData {
    /// The item's button picture among the item menu's pictures: "btn" + key.
    std::string ButtonImgName;
    /// Sprite sheet number as decimal text; for coverings it picks "wallTiles/" or "floorTiles/" + Atlas.
    std::string Atlas;
    /// A room item's template under "prefabs/", or a covering's sprite name in its sheet.
    std::string Name;
    RoomPosition RoomPos = RoomPosition::Wall;
    /// True while the entry is a reward doll not yet earned.
    bool Locked = false;
};

}  // namespace catalogue
