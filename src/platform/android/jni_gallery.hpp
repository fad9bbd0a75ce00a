#pragma once

#include <jni.h>

#include <string>
#include <vector>

#include "platform/android/jni_support.hpp"
#include "platform/files/gallery.hpp"

namespace platform::android {

/// The device's picture gallery through the utility class "com.morvane.androidutils.Utils": each
/// operation makes an instance with its static "CreateInstance", hands it the current activity with
/// "setContext", then asks it. Classes and method ids are looked up once and kept. Main thread only.
///
/// The folder Utils gives is in the app's own storage: a save moves the picture there, and the refresh of
/// that name has Utils hand it to MediaStore on a thread of its own. The save ends when Utils says so; a
/// frame's deliver() takes that from "com.morvane.dollhouse.GalleryRefresh" while saves are under way.
class JniGallery : public Gallery {
  public:
    static constexpr const char* kUtilsClass = "com.morvane.androidutils.Utils";
    /// The game's Runnable that calls RefreshGallery on the user-interface thread, and keeps how each
    /// save ended.
    static constexpr const char* kRefreshClass = "com.morvane.dollhouse.GalleryRefresh";

    explicit JniGallery(JniSource source) : source_(std::move(source)) {}

    /// returnGalleryFolder; empty, with the failure in the log, when Java cannot be reached or fails. The
    /// first folder found is emptied of the pictures a run that ended mid-save left there.
    std::string folder() override;
    /// Moves the picture into the folder; the save ends once the refresh of the name has run.
    std::filesystem::path save(const std::filesystem::path& from, const std::filesystem::path& to,
                               SaveDone done) override;
    /// refreshGallery; a failure goes to the log, and ends the save of `path` as failed.
    void refresh(const std::string& path) override;
    /// The saves Utils ended: the picture is in the gallery, or it goes back to where it was saved from.
    void deliver() override;

    /// "returnGalleryFolder": the gallery folder's absolute path. Throws ActivityError.
    std::string returnGalleryFolder();
    /// Posts to the activity's user-interface thread ("runOnUiThread") a task holding its own instance and
    /// its own copy of `path`, which calls "RefreshGallery" with it; returns without waiting for it.
    /// Throws ActivityError.
    void refreshGallery(const std::string& path);

  private:
    struct Ids {
        GlobalRef utils, refresh;
        jmethodID createInstance = nullptr, setContext = nullptr, returnGalleryFolder = nullptr;
        jmethodID refreshInit = nullptr, runOnUiThread = nullptr, takeEnded = nullptr;
    };
    /// A picture moved into the folder, on its way into the gallery.
    struct Pending {
        std::filesystem::path picture, from;
        SaveDone done;
    };
    const Ids& ids(JNIEnv* env, jobject activity);
    /// CreateInstance, then setContext with `activity`: a local reference.
    jobject instance(JNIEnv* env, jobject activity);
    /// "takeEnded": path and error by turns. Throws ActivityError.
    std::vector<std::string> takeEnded();
    /// Ends the save of `picture`: `error` empty, it is in the gallery; else the picture goes back.
    void end(const std::string& picture, const std::string& error);

    JniSource source_;
    Ids ids_;
    bool looked_ = false;
    bool swept_ = false;
    std::vector<Pending> pending_;
};

}  // namespace platform::android
