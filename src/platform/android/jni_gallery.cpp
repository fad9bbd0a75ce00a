/*
 * Moves pictures into the folder Java names, asks Java to hand them to the gallery, and tells each
 * save's callback how it ended. save() moves the file and records it in pending_, refresh() posts
 * a Java task for the returned path, and deliver() collects the results. Apart from a move that
 * fails at once, saves finish in end(), which takes the entry off pending_. ActivityError from the
 * Java calls is caught in the Gallery overrides.
 */
#include "platform/android/jni_gallery.hpp"

#include <algorithm>
#include <system_error>
#include <utility>

#include "platform/files/atomic_file.hpp"
#include "platform/os/activity.hpp"
#include "platform/os/log.hpp"

namespace platform::android {

namespace {
constexpr int kFrame = 16;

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
    // Filled in a local and moved to ids_ once every lookup has succeeded: a throw on the way
    // leaves looked_ false, so the next call starts over instead of using half a set.
    Ids ids;
    auto utils = loadClass(env, activity, kUtilsClass);
    auto refresh = loadClass(env, activity, kRefreshClass);
    auto activityClass = loadClass(env, activity, "android.app.Activity");
    ids.createInstance = method(env, utils, "CreateInstance", "()Lcom/morvane/androidutils/Utils;", true);
    ids.setContext = method(env, utils, "setContext", "(Landroid/content/Context;)V");
    ids.returnGalleryFolder = method(env, utils, "returnGalleryFolder", "()Ljava/lang/String;");
    ids.refreshInit = method(env, refresh, "<init>", "(Lcom/morvane/androidutils/Utils;Ljava/lang/String;)V");
    ids.runOnUiThread = method(env, activityClass, "runOnUiThread", "(Ljava/lang/Runnable;)V");
    ids.takeEnded = method(env, refresh, "takeEnded", "()[Ljava/lang/String;", true);
    // The local class references die with the caller's LocalFrame, but later calls need the
    // classes. Holding them also keeps the classes loaded, and so their method ids valid.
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
    env->CallVoidMethod(utils, id.setContext, activity);
    throwIfPending(env, "setContext");
    return utils;
}

std::string JniGallery::returnGalleryFolder() {
    JNIEnv* env = source_.requireEnv("returnGalleryFolder");
    LocalFrame frame(env, kFrame);
    jobject activity = source_.requireActivity(env, "returnGalleryFolder");
    jobject utils = instance(env, activity);
    auto folder = static_cast<jstring>(env->CallObjectMethod(utils, ids_.returnGalleryFolder));
    throwIfPending(env, "returnGalleryFolder");
    if (!folder)
        throw ActivityError("returnGalleryFolder gave no folder");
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
    env->CallVoidMethod(activity, ids_.runOnUiThread, task);
    throwIfPending(env, "runOnUiThread");
}

std::vector<std::string> JniGallery::takeEnded() {
    JNIEnv* env = source_.requireEnv("takeEnded");
    LocalFrame frame(env, kFrame);
    jobject activity = source_.requireActivity(env, "takeEnded");
    const Ids& id = ids(env, activity);
    auto ended = static_cast<jobjectArray>(
        env->CallStaticObjectMethod(static_cast<jclass>(id.refresh.get()), id.takeEnded));
    throwIfPending(env, "takeEnded");
    std::vector<std::string> out;
    const jsize n = ended ? env->GetArrayLength(ended) : 0;
    for (jsize i = 0; i < n; ++i) {
        auto text = static_cast<jstring>(env->GetObjectArrayElement(ended, i));
        // A null entry still takes its place as an empty string, or the path and error pairs after
        // it would slip by one; a null error thus reads as success.
        out.push_back(text ? readString(env, text) : std::string());
        env->DeleteLocalRef(text);
    }
    return out;
}

std::string JniGallery::folder() {
    try {
        std::string folder = returnGalleryFolder();
        // One game runs at a time: what lies there from before this run's first save is a dead run's.
        if (!std::exchange(swept_, true)) {
            std::error_code ec;
            for (std::filesystem::directory_iterator it(folder, ec), last; !ec && it != last;
                 it.increment(ec))
                if (std::error_code kind; it->is_regular_file(kind) && !it->is_symlink(kind))
                    std::filesystem::remove(it->path(), kind);
        }
        return folder;
    } catch (const ActivityError& e) {
        Log::info(std::string("No gallery folder: ") + e.what());
        return {};
    }
}

std::filesystem::path JniGallery::save(const std::filesystem::path& from, const std::filesystem::path& to,
                                       SaveDone done) {
    std::string error;
    // The app's own storage, where no other writer is.
    const auto picture = moveToFreeName(
        to,
        [&](const std::filesystem::path& name, std::string* why) {
            return moveOwnFileNoReplace(from, name, why);
        },
        &error);
    if (!picture) {
        done(error);
        return {};
    }
    // Keyed by the name really taken, so refresh() must be given the returned path, not `to`;
    // `from` is kept so that end() can move the picture back.
    pending_.push_back({*picture, from, std::move(done)});
    return *picture;
}

void JniGallery::refresh(const std::string& path) {
    try {
        refreshGallery(path);
    } catch (const ActivityError& e) {
        Log::info(std::string("Gallery not refreshed: ") + e.what());
        // Without this the entry could stay in pending_, with no task to report on it.
        end(path, std::string("the gallery was not asked to take the picture: ") + e.what());
    }
}

void JniGallery::deliver() {
    if (pending_.empty())
        return;
    std::vector<std::string> ended;
    try {
        ended = takeEnded();
    } catch (const ActivityError& e) {
        // Nothing would ever come: every save under way ends as failed.
        const std::string why = std::string("no word from the gallery: ") + e.what();
        while (!pending_.empty()) end(pending_.front().picture.string(), why);
        return;
    }
    // For {"a.png", "", "b.png", "disk full"}, i = 0 ends a.png as saved and i = 2 ends b.png as
    // failed. A last path without its error is left out.
    for (std::size_t i = 0; i + 1 < ended.size(); i += 2) end(ended[i], ended[i + 1]);
}

void JniGallery::end(const std::string& picture, const std::string& error) {
    const auto it = std::find_if(pending_.begin(), pending_.end(),
                                 [&](const Pending& p) { return p.picture.string() == picture; });
    // A path not in the list, or one already ended, is ignored, so done runs at most once for a
    // save.
    if (it == pending_.end())
        return;
    // Taken out of the list before done runs: the callback may start another save, whose push_back
    // can move the entries.
    Pending ended = std::move(*it);
    pending_.erase(it);
    // As if it had not moved, unless a new picture has been taken there since; then it goes.
    if (!error.empty() && !moveOwnFileNoReplace(ended.picture, ended.from)) {
        std::error_code ec;
        std::filesystem::remove(ended.picture, ec);
    }
    // Called last, so that the move back has already been tried when a failure is reported.
    ended.done(error);
}

}  // namespace platform::android
