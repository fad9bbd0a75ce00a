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
    /// False only where the platform has no gallery at all: there a save has nowhere to go and says
    /// nothing. Where there is one, a folder that cannot be had is a failed save.
    virtual bool available() const { return true; }
};

/// No gallery on this platform.
class NoGallery : public Gallery {
  public:
    std::string folder() override { return {}; }
    bool available() const override { return false; }
    void refresh(const std::string&) override {}
};

/// A plain folder that the desktop's picture viewers read; nothing needs indexing.
class FolderGallery : public Gallery {
  public:
    explicit FolderGallery(std::filesystem::path folder);
    /// Made (with its parents) on the first call that finds it missing; empty, with a log line, when
    /// that fails or it cannot be written. The first call that finds it removes the copies a killed run
    /// left there half made.
    std::string folder() override;
    void refresh(const std::string&) override {}

  private:
    std::filesystem::path folder_;
    bool swept_ = false;
};

/// The mode a new file of this process gets in `folder` (0666 less the umask, or what the folder's
/// default rules give): what a saved picture should have there, however it arrived. Nullopt, with why
/// in `error`, when no file can be made there.
std::optional<unsigned> newFileMode(const std::filesystem::path& folder, std::string* error = nullptr);

/// Moves the picture `from` into the gallery as `to` the way moveFileNoReplace does (never over a taken
/// name, never a cut picture under its name), with the mode a new file gets in `to`'s folder. On failure
/// `from` is as it was and `error` says why.
bool moveToGallery(const std::filesystem::path& from, const std::filesystem::path& to, std::string* error);

/// Removes from `folder` (not below it) the temporary files "<picture>.png.<pid>-<n>.tmp" that a move
/// left behind when its process died mid-copy (and newFileMode's probe); a live process's and every other
/// file are left alone. The count removed.
int removeDeadCopies(const std::filesystem::path& folder);

/// The user's Pictures folder as the desktop names it (XDG_PICTURES_DIR in the user-dirs.dirs file of
/// $XDG_CONFIG_HOME, else of ~/.config), else ~/Pictures; nullopt without a home folder.
std::optional<std::filesystem::path> desktopPicturesFolder();

}  // namespace platform
