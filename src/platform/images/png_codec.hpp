#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "platform/images/image.hpp"

namespace platform {

/// PNG of an RGB24 (colour type RGB) or RGBA32 (RGBA) image, 8 bits a channel; BGRA32 is written as RGBA.
/// Empty for an empty or malformed image.
std::vector<std::uint8_t> encodePng(const Image& image);
/// RGB24 for pictures without transparency, RGBA32 for those with an alpha channel or a transparent
/// colour; any bit depth and colour type. Foreign or damaged data (bad signature, CRC, truncation) and
/// pictures larger than any of ours give nullopt with the reason in `error`.
std::optional<Image> decodePng(std::span<const std::uint8_t> data, std::string* error = nullptr);
/// Largest PNG file read back (a thumbnail from the data folder): far above any picture of ours.
inline constexpr std::size_t kMaxPngFileBytes = 64u << 20;
/// Reads and decodes a PNG file of at most kMaxPngFileBytes; nullopt with the reason in `error`.
std::optional<Image> readPngFile(const std::filesystem::path& path, std::string* error = nullptr);
/// The width and height in a PNG file's header, read from its first bytes without decoding anything, so a
/// picture of the wrong size costs nothing; nullopt with the reason in `error` when the file cannot be
/// read or does not start as a PNG.
std::optional<std::pair<int, int>> readPngSize(const std::filesystem::path& path,
                                               std::string* error = nullptr);
/// Encodes `image` and replaces `path` with it atomically: a reader sees the old file or the whole new
/// one. False with the reason in `error`; the old file is then untouched.
bool writePngFile(const std::filesystem::path& path, const Image& image, std::string* error = nullptr);

}  // namespace platform
