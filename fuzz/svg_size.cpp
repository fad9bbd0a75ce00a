// Arbitrary text as an SVG document: its natural size is read or refused, never a crash or an
// out-of-bounds read, and a size read is finite, positive and no larger than a picture can be.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/images/sprite.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string svg(reinterpret_cast<const char*>(data), size);
    platform::Vec2 natural;
    if (!platform::svgNaturalSize(svg, natural)) return 0;
    for (const float side : {natural.x, natural.y})
        if (!std::isfinite(side) || side <= 0 || side > 65536) __builtin_trap();
    return 0;
}
