/*
 * Turns a captured picture into a gallery file and links screens to the device's gallery and share
 * sheet. saveToGallery finds the folder, starts the save, then has the panel hidden, the gallery
 * refreshed and an advert asked for. The outcome travels separately through the `ended` callback,
 * which may run during the save or long after the function has returned.
 */
#include "pictures/share.hpp"

#include <cstdio>

#include "platform/files/gallery.hpp"
#include "platform/os/log.hpp"
#include "platform/scene/engine.hpp"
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
    // Zero padding keeps every field at a fixed width, so names sort by time: 9:05:07 ends as
    // "090507".
    std::snprintf(text, sizeof text, "%04d%02d%02d_%02d%02d%02d", t.year, t.month, t.day, t.hour, t.minute,
                  t.second);
    return text;
}

bool saveToGallery(platform::Engine& engine, const GallerySave& save) {
    const std::string folder = Share::ReturnGalleryFolder(engine);
    if (save.folderFound)
        save.folderFound();
    // Only a platform with no gallery at all says nothing; a folder that cannot be had is a failed save.
    const bool messageComes = !folder.empty() || engine.gallery().available();
    // Copies the handle and both callbacks instead of referring to `save`, which may no longer
    // exist when the device reports back.
    const auto ended = [owner = save.owner, saved = save.saved,
                        problem = save.problem](const std::string& error) {
        // Logged before the owner is tested, so a failure leaves its trace even when the screen is
        // gone.
        if (!error.empty())
            platform::Log::info(error);
        // A save the device ends later may find the screen gone.
        if (!owner && owner.id() != platform::ObjectId{})
            return;
        if (error.empty() ? saved : problem)
            (error.empty() ? saved : problem)();
    };
    std::string name;
    // The prefix brings its own "/", since the folder has none at its end.
    if (!folder.empty())
        name = engine.gallery().save(save.capture,
                                     folder + save.prefix + galleryTimestamp(engine.now()) + ".png", ended);
    else if (messageComes)
        ended("no gallery folder");
    if (save.hidePanel)
        save.hidePanel();
    Share::RefreshGalleryFolder(engine, name);
    if (auto* cms = services::MorvaneCMS::Instance(engine))
        cms->ShowAd("Save");
    return messageComes;
}

}  // namespace pictures
