#pragma once

#include <jni.h>

#include <functional>
#include <string>
#include <string_view>

namespace platform::android {

/// Where the JNI side finds Java: the back end's answers (on Android, SDL's JNIEnv and activity).
struct JniSource {
    /// The calling thread's JNIEnv, the thread attached if need be; nullptr when there is no Java VM.
    std::function<JNIEnv*()> env;
    /// A new local reference to the current activity; nullptr when there is none.
    std::function<jobject(JNIEnv*)> activity;

    /// env(), or ActivityError naming `what` could not be called.
    JNIEnv* requireEnv(std::string_view what) const;
    /// activity(env), or ActivityError naming `what` could not be called.
    jobject requireActivity(JNIEnv* env, std::string_view what) const;
};

/// A JNI local frame for the length of one call from native code: every local reference made inside it
/// is released when it ends, however the call ends.
class LocalFrame {
  public:
    /// Throws ActivityError when the VM cannot make room for `capacity` references.
    LocalFrame(JNIEnv* env, int capacity);
    ~LocalFrame() { env_->PopLocalFrame(nullptr); }
    LocalFrame(const LocalFrame&) = delete;
    LocalFrame& operator=(const LocalFrame&) = delete;

  private:
    JNIEnv* env_;
};

/// A global reference owned by native code, released with it.
class GlobalRef {
  public:
    GlobalRef() = default;
    GlobalRef(JNIEnv* env, jobject local) : env_(env), ref_(local ? env->NewGlobalRef(local) : nullptr) {}
    ~GlobalRef() { reset(); }
    GlobalRef(const GlobalRef&) = delete;
    GlobalRef& operator=(const GlobalRef&) = delete;
    GlobalRef(GlobalRef&& other) noexcept : env_(other.env_), ref_(other.ref_) { other.ref_ = nullptr; }
    GlobalRef& operator=(GlobalRef&& other) noexcept;

    jobject get() const { return ref_; }
    explicit operator bool() const { return ref_ != nullptr; }
    void reset();

  private:
    JNIEnv* env_ = nullptr;
    jobject ref_ = nullptr;
};

/// When a Java exception is pending: clears it and throws ActivityError saying `what` failed and with
/// which exception. Every JNI call that can raise one is followed by this.
void throwIfPending(JNIEnv* env, std::string_view what);

/// A Java string from a game text (standard UTF-8).
jstring newString(JNIEnv* env, std::string_view utf8);
/// A game text (standard UTF-8) from a Java string; "" for null.
std::string readString(JNIEnv* env, jstring text);

/// A class by its Java name ("com.morvane.androidutils.Utils") through the class loader of `object`,
/// which finds the application's classes on any thread (FindClass on a native thread sees only the
/// system's). A new local reference; its helper references stay in the caller's LocalFrame. Throws
/// ActivityError when the class is missing.
jclass loadClass(JNIEnv* env, jobject object, const std::string& name);

}  // namespace platform::android
