#pragma once

#include <jni.h>

#include <string>

#include "platform/android/jni_support.hpp"
#include "platform/gallery.hpp"

namespace platform::android {

/// The device's picture gallery through the utility class "com.morvane.androidutils.Utils": each
/// operation makes an instance with its static "CreateInstance", hands it the current activity with
/// "setContext", then asks it. Classes and method ids are looked up once and kept. Main thread only.
class JniGallery : public Gallery {
  public:
    static constexpr const char* kUtilsClass = "com.morvane.androidutils.Utils";
    /// The game's Runnable that calls RefreshGallery on the user-interface thread.
    static constexpr const char* kRefreshClass = "com.morvane.dollhouse.GalleryRefresh";

    explicit JniGallery(JniSource source) : source_(std::move(source)) {}

    /// returnGalleryFolder; empty, with the failure in the log, when Java cannot be reached or fails.
    std::string folder() override;
    /// refreshGallery; a failure goes to the log.
    void refresh(const std::string& path) override;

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
        jmethodID refreshInit = nullptr, runOnUiThread = nullptr;
    };
    const Ids& ids(JNIEnv* env, jobject activity);
    /// CreateInstance, then setContext with `activity`: a local reference.
    jobject instance(JNIEnv* env, jobject activity);

    JniSource source_;
    Ids ids_;
    bool looked_ = false;
};

}  // namespace platform::android
