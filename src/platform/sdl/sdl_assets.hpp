#pragma once

#include <string>

#include "platform/files/asset_reader.hpp"

namespace platform::sdl {

/// The game's assets read through SDL_RWFromFile, so the desktop and Android take one path: on the desktop
/// `prefix` is the assets folder; on Android it is empty, and SDL finds a relative path among the package's
/// assets.
class SdlAssets : public AssetReader {
  public:
    explicit SdlAssets(std::string prefix) : prefix_(std::move(prefix)) {}
    bool exists(const std::string& relative) const override;
    std::optional<std::string> read(const std::string& relative, std::size_t maxBytes = kAnySize,
                                    std::string* error = nullptr) const override;
    std::string describe(const std::string& relative) const override;

  private:
    std::string prefix_;
};

}  // namespace platform::sdl
