#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace platform {

/// No cap on the size of a file read whole.
inline constexpr std::size_t kAnySize = static_cast<std::size_t>(-1);

/// The game's shipped assets (scenes/, resources/), addressed by "/"-separated paths relative to the assets
/// root. The back end provides it: on Android the assets are inside the package, not in a folder. Safe to
/// use from several threads at once.
class AssetReader {
  public:
    virtual ~AssetReader() = default;
    virtual bool exists(const std::string& relative) const = 0;
    /// The whole asset, of at most `maxBytes`; nullopt, with the reason in `error`, when it is missing,
    /// unreadable or larger.
    virtual std::optional<std::string> read(const std::string& relative, std::size_t maxBytes = kAnySize,
                                            std::string* error = nullptr) const = 0;
    /// Where the asset is, for messages.
    virtual std::string describe(const std::string& relative) const = 0;
};

/// Assets in a folder of the file system.
class FolderAssets : public AssetReader {
  public:
    explicit FolderAssets(std::filesystem::path root) : root_(std::move(root)) {}
    bool exists(const std::string& relative) const override;
    std::optional<std::string> read(const std::string& relative, std::size_t maxBytes = kAnySize,
                                    std::string* error = nullptr) const override;
    std::string describe(const std::string& relative) const override { return (root_ / relative).string(); }

  private:
    std::filesystem::path root_;
};

}  // namespace platform
