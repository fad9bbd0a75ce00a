#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "platform/os/clock.hpp"
#include "platform/scene/object_handle.hpp"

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
    /// The screen's object: the message of a save that ends once it is gone is not shown.
    platform::ObjectHandle owner;
    /// Right after the gallery folder is known (may be empty).
    std::function<void()> folderFound;
    /// The screen's "saved" and "problem" messages.
    std::function<void()> saved;
    std::function<void()> problem;
    /// Hides the share panel and clears its flag.
    std::function<void()> hidePanel;
};

/// The save steps both share panels run: the picture is moved to the gallery folder as prefix +
/// timestamp + ".png" (under a free name beside it when a picture has that name), the panel hides, the
/// gallery is refreshed and the "Save" advert is asked for; the screen says whether the picture is in the
/// gallery once that is known: at once on the desktop, on the device when it has taken the picture in
/// (a failure's text goes to the log first). On a platform without a gallery nothing is moved and no
/// message is shown; a gallery folder that cannot be made is a failed save. Whether a message is shown or
/// is to come.
bool saveToGallery(platform::Engine& engine, const GallerySave& save);

/// "yyyyMMdd_HHmmss", on the 24-hour clock.
std::string galleryTimestamp(const platform::LocalDateTime& time);

}  // namespace pictures
