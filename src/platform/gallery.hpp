#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace platform {

/// The device's picture gallery, where saved pictures go. Main thread only.
class Gallery {
  public:
    virtual ~Gallery() = default;
    /// The gallery folder's absolute path without a trailing "/", made when first needed; empty when the
    /// platform has none or it cannot be made.
    virtual std::string folder() = 0;
    /// Asks the device to add the picture at `path` to its gallery index; returns without waiting.
    virtual void refresh(const std::string& path) = 0;
};

/// No gallery on this platform.
class NoGallery : public Gallery {
  public:
    std::string folder() override { return {}; }
    void refresh(const std::string&) override {}
};

/// A plain folder that the desktop's picture viewers read; nothing needs indexing.
class FolderGallery : public Gallery {
  public:
    explicit FolderGallery(std::filesystem::path folder);
    /// Made (with its parents) on the first call that finds it missing; empty, with a log line, when
    /// that fails.
    std::string folder() override;
    void refresh(const std::string&) override {}

  private:
    std::filesystem::path folder_;
};

/// The user's Pictures folder as the desktop names it (XDG_PICTURES_DIR in the user-dirs.dirs file of
/// $XDG_CONFIG_HOME, else of ~/.config), else ~/Pictures; nullopt without a home folder.
std::optional<std::filesystem::path> desktopPicturesFolder();

}  // namespace platform
