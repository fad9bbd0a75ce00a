/*
 * Finds the gallery folder and asks for a new picture to be indexed, both through Java helper
 * classes. folder() and refresh() wrap returnGalleryFolder() and refreshGallery(), which throw
 * ActivityError; the wrappers log it and go on. Both paths get a helper object from instance(),
 * which looks up the classes and method ids on first use and keeps them in ids_.
 */
#include "platform/android/jni_gallery.hpp"

#include "platform/activity.hpp"
#include "platform/log.hpp"

namespace platform::android {

namespace {
constexpr int kFrame = 16;

// Throws when the method is missing, so an id that is returned can be used. The name "<init>"
// stands for a constructor in JNI.
jmethodID method(JNIEnv* env, jclass cls, const char* name, const char* signature, bool isStatic = false) {
    jmethodID id =
        isStatic ? env->GetStaticMethodID(cls, name, signature) : env->GetMethodID(cls, name, signature);
    throwIfPending(env, std::string("finding ") + name);
    return id;
}
}  // namespace

const JniGallery::Ids& JniGallery::ids(JNIEnv* env, jobject activity) {
    if (looked_)
        return ids_;
    // Filled in a local and moved to ids_ once everything is found: a lookup that throws halfway
    // leaves ids_ as it was, and the next call starts over.
    Ids ids;
    auto utils = loadClass(env, activity, kUtilsClass);
    auto refresh = loadClass(env, activity, kRefreshClass);
    auto activityClass = loadClass(env, activity, "android.app.Activity");
    ids.createInstance = method(env, utils, "CreateInstance", "()Lcom/morvane/androidutils/Utils;", true);
    ids.setContext = method(env, utils, "setContext", "(Landroid/content/Context;)V");
    ids.returnGalleryFolder = method(env, utils, "returnGalleryFolder", "()Ljava/lang/String;");
    ids.refreshInit = method(env, refresh, "<init>", "(Lcom/morvane/androidutils/Utils;Ljava/lang/String;)V");
    ids.runOnUiThread = method(env, activityClass, "runOnUiThread", "(Ljava/lang/Runnable;)V");
    // The classes are local references of the caller's frame; global ones are needed for the ids
    // to be used in later calls.
    ids.utils = GlobalRef(env, utils);
    ids.refresh = GlobalRef(env, refresh);
    ids_ = std::move(ids);
    looked_ = true;
    return ids_;
}

jobject JniGallery::instance(JNIEnv* env, jobject activity) {
    const Ids& id = ids(env, activity);
    jobject utils = env->CallStaticObjectMethod(static_cast<jclass>(id.utils.get()), id.createInstance);
    throwIfPending(env, "CreateInstance");
    if (!utils)
        throw ActivityError("CreateInstance gave no instance");
    // The context is set on each call, so the helper works with the activity of this call and not
    // with an earlier one.
    env->CallVoidMethod(utils, id.setContext, activity);
    throwIfPending(env, "setContext");
    return utils;
}

std::string JniGallery::returnGalleryFolder() {
    JNIEnv* env = source_.requireEnv("returnGalleryFolder");
    LocalFrame frame(env, kFrame);
    jobject activity = source_.requireActivity(env, "returnGalleryFolder");
    // Must come before the use of ids_ below, since instance() is what fills it in.
    jobject utils = instance(env, activity);
    auto folder = static_cast<jstring>(env->CallObjectMethod(utils, ids_.returnGalleryFolder));
    throwIfPending(env, "returnGalleryFolder");
    if (!folder)
        throw ActivityError("returnGalleryFolder gave no folder");
    // Copied into a std::string before the frame ends and takes the Java string's reference with
    // it.
    return readString(env, folder);
}

void JniGallery::refreshGallery(const std::string& path) {
    JNIEnv* env = source_.requireEnv("RefreshGallery");
    LocalFrame frame(env, kFrame);
    jobject activity = source_.requireActivity(env, "RefreshGallery");
    jobject utils = instance(env, activity);
    // The task owns a Java copy of the path and its instance: it runs later, on another thread.
    jobject task = env->NewObject(static_cast<jclass>(ids_.refresh.get()), ids_.refreshInit, utils,
                                  newString(env, path));
    throwIfPending(env, "making the gallery refresh task");
    // This only hands the task over: an exception checked below is one from runOnUiThread itself,
    // not from a task that runs later.
    env->CallVoidMethod(activity, ids_.runOnUiThread, task);
    throwIfPending(env, "runOnUiThread");
}

std::string JniGallery::folder() {
    try {
        return returnGalleryFolder();
    } catch (const ActivityError& e) {
        Log::info(std::string("No gallery folder: ") + e.what());
        // A failure becomes an empty string, which callers must read as having no gallery folder.
        return {};
    }
}

// A failed refresh ends in the log, so the caller cannot tell it from one that was accepted.
void JniGallery::refresh(const std::string& path) {
    try {
        refreshGallery(path);
    } catch (const ActivityError& e) {
        Log::info(std::string("Gallery not refreshed: ") + e.what());
    }
}

}  // namespace platform::android
