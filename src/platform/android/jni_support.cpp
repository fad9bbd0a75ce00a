/*
 * Turns JNI's error conventions, null results and pending Java exceptions, into ActivityError, and
 * ties references to C++ lifetimes. A caller gets its JNIEnv first, opens a LocalFrame, then asks
 * for the activity, so that the local references made after that go with the frame.
 */
#include "platform/android/jni_support.hpp"

#include "platform/android/modified_utf8.hpp"
#include "platform/os/activity.hpp"

namespace platform::android {

JNIEnv* JniSource::requireEnv(std::string_view what) const {
    JNIEnv* e = env ? env() : nullptr;
    if (!e)
        throw ActivityError("no Java VM for \"" + std::string(what) + "\"");
    return e;
}

jobject JniSource::requireActivity(JNIEnv* e, std::string_view what) const {
    jobject a = activity ? activity(e) : nullptr;
    // Checked before the null test, so that a Java exception raised while fetching the activity is
    // reported instead of a plain "no current activity".
    throwIfPending(e, what);
    if (!a)
        throw ActivityError("no current activity for \"" + std::string(what) + "\"");
    return a;
}

LocalFrame::LocalFrame(JNIEnv* env, int capacity) : env_(env) {
    // When this throws, the destructor does not run, so no frame is popped that was never pushed.
    if (env->PushLocalFrame(capacity) != 0) {
        env->ExceptionClear();
        throw ActivityError("no room for JNI local references");
    }
}

GlobalRef& GlobalRef::operator=(GlobalRef&& other) noexcept {
    if (this != &other) {
        // The old reference is released before the new one is taken over; without the self test
        // above, a self-move would delete the reference it is meant to keep.
        reset();
        env_ = other.env_;
        ref_ = other.ref_;
        other.ref_ = nullptr;
    }
    return *this;
}

void GlobalRef::reset() {
    // Uses the JNIEnv the reference was made with, which is valid only on its own thread, so the
    // release belongs on that thread too.
    if (ref_)
        env_->DeleteGlobalRef(ref_);
    ref_ = nullptr;
}

void throwIfPending(JNIEnv* env, std::string_view what) {
    jthrowable thrown = env->ExceptionOccurred();
    if (!thrown)
        return;
    // Must come before the lookups below, since JNI allows hardly any call while an exception is
    // pending.
    env->ExceptionClear();
    // The exception's own description, for the log; describing it may fail too, and is then left out.
    std::string description = "a Java exception";
    if (jclass throwable = env->FindClass("java/lang/Throwable")) {
        if (jmethodID toString = env->GetMethodID(throwable, "toString", "()Ljava/lang/String;")) {
            auto text = static_cast<jstring>(env->CallObjectMethod(thrown, toString));
            if (!env->ExceptionCheck() && text)
                description = readString(env, text);
            if (text)
                env->DeleteLocalRef(text);
        }
        env->DeleteLocalRef(throwable);
    }
    // Drops whatever the attempt at a description raised, so the caller that catches the
    // ActivityError can go on using JNI.
    env->ExceptionClear();
    env->DeleteLocalRef(thrown);
    throw ActivityError(std::string(what) + " failed: " + description);
}

jstring newString(JNIEnv* env, std::string_view utf8) {
    const std::string modified = toModifiedUtf8(utf8);
    // c_str() loses nothing at an embedded NUL: "a", NUL, "b" has become 61 C0 80 62, and the
    // first zero byte is the terminator.
    jstring s = env->NewStringUTF(modified.c_str());
    throwIfPending(env, "making a Java string");
    if (!s)
        throw ActivityError("making a Java string failed");
    return s;
}

std::string readString(JNIEnv* env, jstring text) {
    if (!text)
        return {};
    const char* chars = env->GetStringUTFChars(text, nullptr);
    if (!chars) {
        env->ExceptionClear();
        return {};
    }
    // The length in modified UTF-8 bytes: NUL is two bytes there, so the text may not end at the first 0.
    const auto length = static_cast<std::size_t>(env->GetStringUTFLength(text));
    std::string out = fromModifiedUtf8(std::string_view(chars, length));
    env->ReleaseStringUTFChars(text, chars);
    return out;
}

jclass loadClass(JNIEnv* env, jobject object, const std::string& name) {
    jclass objectClass = env->GetObjectClass(object);
    jmethodID getClassLoader =
        env->GetMethodID(env->FindClass("java/lang/Class"), "getClassLoader", "()Ljava/lang/ClassLoader;");
    throwIfPending(env, "finding Class.getClassLoader");
    jobject loader = env->CallObjectMethod(objectClass, getClassLoader);
    throwIfPending(env, "reading the class loader");
    // Classes of the boot class loader give null here, so `object` has to be of a class the
    // application loaded, such as its activity.
    if (!loader)
        throw ActivityError("no class loader for " + name);
    jmethodID load = env->GetMethodID(env->FindClass("java/lang/ClassLoader"), "loadClass",
                                      "(Ljava/lang/String;)Ljava/lang/Class;");
    throwIfPending(env, "finding ClassLoader.loadClass");
    auto found = static_cast<jclass>(env->CallObjectMethod(loader, load, newString(env, name)));
    throwIfPending(env, "loading " + name);
    return found;
}

}  // namespace platform::android
