#pragma once

#include <array>

#include "platform/math/math.hpp"

namespace shell {

/// Where the room selection's four small room pictures ("select room_btn1" to "4") stand, in world units
/// around the camera's centre. They keep their row under the house where the screen, less the banner's
/// strip along its bottom, leaves room for it; on a screen too short for that (19.5:9, 20:9 phones) they
/// stand in two columns beside the house, each beside its room. The visible width is the same on every
/// screen, so the sides always have room.
struct RoomShotsStrip {
    /// The row's place in the scene.
    static constexpr float kRowY = -2.8f;
    static constexpr std::array<float, 4> kRowX = {-2.1f, -0.7f, 0.7f, 2.1f};
    /// Half the size of a picture (the 2.56 x 1.28 room picture at a scale of 0.36) and the gap kept.
    static constexpr float kHalfHeight = 0.24f, kGap = 0.06f;
    /// The bottom of the house's lower rooms, and the columns beside it at the rooms' heights.
    static constexpr float kHouseBottom = -2.25f;
    static constexpr float kColumnX = 4.45f;
    static constexpr std::array<float, 2> kColumnY = {0.55f, -1.45f};

    /// The four places for a view `halfHeight` units above and below its centre whose bottom
    /// `bannerHeight` units are under the banner.
    static std::array<platform::Vec2, 4> places(float halfHeight, float bannerHeight);
};

}  // namespace shell
