#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/image.hpp"

namespace platform {

/// PNG of an RGB24 (colour type RGB) or RGBA32 (RGBA) image, 8 bits a channel. BGRA32 is written as RGBA.
/// Empty on failure.
std::vector<std::uint8_t> encodePng(const Image& image);
/// RGB24 for pictures without alpha, RGBA32 otherwise. Damaged or foreign data, or a picture too large
/// to be one of ours, gives nullopt with the reason in `error`.
std::optional<Image> decodePng(std::span<const std::uint8_t> data, std::string* error = nullptr);
/// Encodes and writes `image` to `path`, replacing it; false with the reason in `error`.
bool writePngFile(const std::filesystem::path& path, const Image& image, std::string* error = nullptr);

}  // namespace platform
