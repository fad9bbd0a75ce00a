/*
 * Hands pictures to the sharing service and moves a capture into the gallery. saveToGallery asks
 * for the folder, builds a timestamped name, moves the file and reports through the callbacks that
 * are set. Hiding the panel, the refresh and the ad follow whether or not the move worked.
 */
#include "pictures/share.hpp"

#include <cstdio>

#include "platform/engine.hpp"
#include "platform/gallery.hpp"
#include "platform/log.hpp"
#include "services/morvane_cms.hpp"

namespace pictures {

void Share::ShareScreenshot(platform::Engine& engine, const std::string& destination) {
    if (auto* cms = services::MorvaneCMS::Instance(engine))
        cms->ShareToAll(destination);
}

std::string Share::ReturnGalleryFolder(platform::Engine& engine) {
    return engine.gallery().folder();
}

void Share::RefreshGalleryFolder(platform::Engine& engine, const std::string& path) {
    engine.gallery().refresh(path);
}

std::string galleryTimestamp(const platform::LocalDateTime& t) {
    char text[32];
    // Zero padding keeps the fields at fixed places, so names with one prefix sort by time:
    // 8:05:07 ends in 080507. Two saves within one second get the same text.
    std::snprintf(text, sizeof text, "%04d%02d%02d_%02d%02d%02d", t.year, t.month, t.day, t.hour, t.minute,
                  t.second);
    return text;
}

void saveToGallery(platform::Engine& engine, const GallerySave& save) {
    const std::string folder = Share::ReturnGalleryFolder(engine);
    if (save.folderFound)
        save.folderFound();
    std::string name;
    // Only a platform with no gallery at all says nothing; a folder that cannot be had is a failed save.
    if (!folder.empty() || engine.gallery().available()) {
        std::string error = "no gallery folder";
        // No separator is added here, so the folder or the prefix has to bring it.
        if (!folder.empty())
            name = folder + save.prefix + galleryTimestamp(engine.now()) + ".png";
        if (!name.empty() && platform::moveToGallery(save.capture, name, &error)) {
            if (save.saved)
                save.saved();
        } else {
            // Still "no gallery folder" when no move was tried.
            platform::Log::info(error);
            if (save.problem)
                save.problem();
        }
    }
    if (save.hidePanel)
        save.hidePanel();
    // The name is empty when there was no folder, and still the intended path after a failed move.
    Share::RefreshGalleryFolder(engine, name);
    if (auto* cms = services::MorvaneCMS::Instance(engine))
        cms->ShowAd("Save");
}

}  // namespace pictures
