#pragma once

namespace room {

/// Which of the room's eight collision areas a settling item's box touched in its last step. The order of
/// the fields is the order room files store them in.
struct CollBG {
    bool wall = false;     ///< front wall ("wallCollider")
    bool mid = false;      ///< middle band of the wall ("middleCollider")
    bool floor = false;    ///< floor ("floorCollider")
    bool left = false;     ///< left side limit ("leftWallCollider")
    bool right = false;    ///< right side limit ("rightWallCollider")
    bool bottom = false;   ///< area below the room ("bottomCollider")
    bool top = false;      ///< area of the item menu ("menuCollider")
    bool ceiling = false;  ///< ceiling band ("ceilingCollider")

    friend bool operator==(const CollBG&, const CollBG&) = default;
};

}  // namespace room
