#include "shell/room_shots_strip.hpp"

#include <algorithm>

namespace shell {

std::array<platform::Vec2, 4> RoomShotsStrip::places(float halfHeight, float bannerHeight) {
    // The lowest a picture's centre may sit: above the banner, with a gap.
    const float lowest = -halfHeight + bannerHeight + kHalfHeight + kGap;
    const float rowY = std::max(kRowY, lowest);
    std::array<platform::Vec2, 4> at{};
    if (rowY + kHalfHeight + kGap <= kHouseBottom) {
        for (std::size_t i = 0; i < at.size(); ++i) at[i] = {kRowX[i], rowY};
        return at;
    }
    // Rooms 1 and 3 on the left, 2 and 4 on the right, as the house holds them.
    for (std::size_t i = 0; i < at.size(); ++i) at[i] = {i % 2 == 0 ? -kColumnX : kColumnX, kColumnY[i / 2]};
    return at;
}

}  // namespace shell
