#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "platform/clock.hpp"

namespace platform {
class Engine;
}

namespace pictures {

/// The gallery and the share sheet: where saved pictures go and how a picture reaches other apps.
/// Main thread only.
class Share {
  public:
    /// Hands the picture at the absolute path `destination` to the share sheet (the bridge's
    /// ShareToAll); nothing comes back.
    static void ShareScreenshot(platform::Engine& engine, const std::string& destination);
    /// The gallery folder's absolute path without a trailing "/", made when first needed; empty when
    /// there is none.
    static std::string ReturnGalleryFolder(platform::Engine& engine);
    /// Asks the device to index the new picture at `path`; returns without waiting.
    static void RefreshGalleryFolder(platform::Engine& engine, const std::string& path);
};

/// One save from a share panel into the gallery, with the screen's own steps.
struct GallerySave {
    /// The captured picture, moved into the gallery.
    std::filesystem::path capture;
    /// "/room_" or "/doll_house_".
    std::string prefix;
    /// Right after the gallery folder is known (may be empty).
    std::function<void()> folderFound;
    /// The screen's "saved" and "problem" messages.
    std::function<void()> saved;
    std::function<void()> problem;
    /// Hides the share panel and clears its flag.
    std::function<void()> hidePanel;
};

/// The save steps both share panels run: the picture is moved (never over an existing one) to the
/// gallery folder as prefix + timestamp + ".png", the screen says whether that worked, the panel hides,
/// the gallery is refreshed and the "Save" advert is asked for. On a platform without a gallery nothing
/// is moved and no message is shown; a gallery folder that cannot be made is a failed save.
void saveToGallery(platform::Engine& engine, const GallerySave& save);

/// "yyyyMMdd_HHmmss", on the 24-hour clock.
std::string galleryTimestamp(const platform::LocalDateTime& time);

}  // namespace pictures
