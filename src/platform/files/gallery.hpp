#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "platform/files/atomic_file.hpp"

namespace platform {

/// How a save into the gallery ended: `error` is empty once the picture is in the gallery, else why not.
using SaveDone = std::function<void(const std::string& error)>;

/// The device's picture gallery, where saved pictures go. Main thread only.
class Gallery {
  public:
    virtual ~Gallery() = default;
    /// The gallery folder's absolute path without a trailing "/", made when first needed; empty when the
    /// platform has none or it cannot be made.
    virtual std::string folder() = 0;
    /// Moves the picture `from` into the gallery as `to` (a name in folder()), or as the first free one of
    /// "<stem>_2.png", "<stem>_3.png", ... when a picture has that name: a taken name is never replaced.
    /// The name it went to, or an empty path when it could not move (`from` then stays where it was).
    /// `done` hears how the save ended, on the main thread: at once where the move is the whole save;
    /// where the device takes the picture in itself, in a later frame, after refresh() for that name.
    virtual std::filesystem::path save(const std::filesystem::path& from, const std::filesystem::path& to,
                                       SaveDone done) = 0;
    /// Asks the device to add the picture at `path` to its gallery index; returns without waiting.
    virtual void refresh(const std::string& path) = 0;
    /// Hands the saves that ended since the last frame to their `done`; the engine calls it each frame.
    virtual void deliver() {}
    /// False only where the platform has no gallery at all: there a save has nowhere to go and says
    /// nothing. Where there is one, a folder that cannot be had is a failed save.
    virtual bool available() const { return true; }
};

/// No gallery on this platform.
class NoGallery : public Gallery {
  public:
    std::string folder() override { return {}; }
    bool available() const override { return false; }
    std::filesystem::path save(const std::filesystem::path&, const std::filesystem::path&,
                               SaveDone done) override;
    void refresh(const std::string&) override {}
};

/// A plain folder that the desktop's picture viewers read; nothing needs indexing, and a save is its move.
class FolderGallery : public Gallery {
  public:
    explicit FolderGallery(std::filesystem::path folder);
    /// Made (with its parents) on the first call that finds it missing; empty, with a log line, when
    /// that fails or it cannot be written. The first call that finds it removes the copies a killed run
    /// left there half made.
    std::string folder() override;
    /// moveToGallery under a free name; `done` runs before it returns.
    std::filesystem::path save(const std::filesystem::path& from, const std::filesystem::path& to,
                               SaveDone done) override;
    void refresh(const std::string&) override {}

  private:
    std::filesystem::path folder_;
    bool swept_ = false;
};

/// Moves `from` with `move` to `to`, or when that name is taken to "<stem>_2<ext>", "<stem>_3<ext>", ...
/// (up to kMaxFreeNameTries names): the name it went to, or nullopt with the last failure in `error`.
constexpr int kMaxFreeNameTries = 100;
std::optional<std::filesystem::path> moveToFreeName(const std::filesystem::path& to, const FileMove& move,
                                                    std::string* error);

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
