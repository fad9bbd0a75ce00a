// Holds a scenario's screenshot against its kept reference, or renews the reference. References are the
// screenshots shrunk four times on each side by an area average: small enough to keep in the tree, and
// the average evens out the last bit of rounding a build's rasterising may differ by, while a moved,
// missing or recoloured thing still shows.
//
//   screenshot_reference compare SHOT REFERENCE REDUCED   exit 1 when they differ (REDUCED: the shot as
//                                                          shrunk, to look at beside the reference)
//   screenshot_reference renew SHOT REFERENCE             writes REFERENCE from SHOT

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/images/image_rescale.hpp"
#include "platform/images/png_codec.hpp"

namespace {

using platform::Image;
using platform::PixelFormat;

constexpr int kReduction = 4;
// A shrunk pixel may be off by this much in a channel (of 255). The rasteriser draws the same bytes built
// by gcc or clang, optimised or sanitized, on one core or many; the margin is for a libm or a processor
// that rounds an edge's coverage otherwise, which moves an averaged pixel by a unit or two. A thing moved
// by a pixel or a changed letter moves it by tens.
constexpr int kPixelTolerance = 8;
// And the whole picture on average by this much: a colour or shade changed everywhere by a little.
constexpr double kMeanTolerance = 0.5;

int failWith(const std::string& why, int status) {
    std::fprintf(stderr, "screenshot_reference: %s\n", why.c_str());
    return status;
}

/// The picture at `path` as RGB24 (screenshots and references have no transparency, but a reference
/// edited by hand may).
std::optional<Image> readRgb(const std::filesystem::path& path, std::string* why) {
    std::string error;
    auto image = platform::readPngFile(path, &error);
    if (!image) {
        *why = path.string() + ": " + error;
        return std::nullopt;
    }
    if (image->format != PixelFormat::RGB24)
        return image->converted(PixelFormat::RGB24);
    return image;
}

Image reduced(const Image& shot) {
    return platform::rescaleMipmapped(shot, std::max(1, shot.width / kReduction),
                                      std::max(1, shot.height / kReduction), PixelFormat::RGB24);
}

/// How far the two pictures (both RGB24) lie apart; empty when within the tolerances.
std::string difference(const Image& shot, const Image& reference) {
    if (shot.width != reference.width || shot.height != reference.height)
        return "the shrunk shot is " + std::to_string(shot.width) + "x" + std::to_string(shot.height) +
               ", the reference " + std::to_string(reference.width) + "x" + std::to_string(reference.height);
    int off = 0, largest = 0, largestX = 0, largestY = 0;
    double sum = 0;
    for (int y = 0; y < shot.height; ++y) {
        const std::uint8_t* a = shot.row(y);
        const std::uint8_t* b = reference.row(y);
        for (int x = 0; x < shot.width; ++x) {
            int worst = 0;
            for (int c = 0; c < 3; ++c) {
                const int d = std::abs(a[3 * x + c] - b[3 * x + c]);
                worst = std::max(worst, d);
                sum += d;
            }
            off += worst > kPixelTolerance;
            if (worst > largest) {
                largest = worst;
                largestX = x;
                largestY = y;
            }
        }
    }
    const double mean = sum / (3.0 * shot.width * shot.height);
    if (off == 0 && mean <= kMeanTolerance)
        return {};
    char text[256];
    std::snprintf(text, sizeof text,
                  "%d shrunk pixels off by more than %d (the most, %d, at %d,%d of the shrunk picture, %d,%d "
                  "of the shot); on average %.2f (at most %.2f)",
                  off, kPixelTolerance, largest, largestX, largestY, largestX * kReduction,
                  largestY * kReduction, mean, kMeanTolerance);
    return text;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string_view mode = argc > 1 ? argv[1] : "";
    if (!((mode == "compare" && argc == 5) || (mode == "renew" && argc == 4)))
        return failWith("usage: screenshot_reference compare SHOT REFERENCE REDUCED | renew SHOT REFERENCE",
                        2);
    std::string why;
    const auto shot = readRgb(argv[2], &why);
    if (!shot)
        return failWith(why, 2);
    const Image small = reduced(*shot);
    if (small.pixels.empty())
        return failWith("cannot shrink " + std::string(argv[2]), 2);
    const std::filesystem::path reference = argv[3];
    if (mode == "renew") {
        if (!platform::writePngFile(reference, small, &why))
            return failWith("cannot write " + reference.string() + ": " + why, 2);
        return 0;
    }
    if (!platform::writePngFile(argv[4], small, &why))
        return failWith("cannot write " + std::string(argv[4]) + ": " + why, 2);
    if (!std::filesystem::exists(reference))
        return failWith("no reference " + reference.string() + " for " + argv[2], 1);
    const auto kept = readRgb(reference, &why);
    if (!kept)
        return failWith(why, 2);
    if (const std::string d = difference(small, *kept); !d.empty())
        return failWith(std::string(argv[2]) + " differs from " + reference.string() + ": " + d, 1);
    return 0;
}
