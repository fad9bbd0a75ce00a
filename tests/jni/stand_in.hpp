#pragma once

#include <gtest/gtest.h>
#include <jni.h>

#include <string>

#include "java_vm.hpp"
#include "platform/android/jni_support.hpp"

namespace platform::android::testing {

/// The stand-in activity and what it and the stand-in utility class recorded.
class StandIn {
  public:
    StandIn() {
        JNIEnv* env = JavaVm::env();
        activityClass_ = GlobalRef(env, JavaVm::find("com/morvane/standin/StandInActivity"));
        activity_ = GlobalRef(env, freshActivity(env));
        setThrowFrom("");
        take();
    }
    ~StandIn() { setThrowFrom(""); }

    /// The source the game's JNI side is given: this thread's JNIEnv and a new local reference to the
    /// activity, as SDL hands them out.
    JniSource source() {
        return {[] { return JavaVm::env(); },
                [this](JNIEnv* env) { return env->NewLocalRef(activity_.get()); }};
    }
    /// A source that finds a new activity on every call.
    JniSource freshSource() {
        return {[] { return JavaVm::env(); }, [this](JNIEnv* env) { return freshActivity(env); }};
    }

    /// The calls recorded since the last look, one a line.
    static std::string take() { return JavaVm::callString("com/morvane/standin/Calls", "take"); }
    void setThrowFrom(const char* method) { setStatic("throwFrom", method); }
    void setTracking(bool on) {
        JNIEnv* env = JavaVm::env();
        jfieldID f = env->GetStaticFieldID(cls(), "tracking", "Z");
        env->SetStaticBooleanField(cls(), f, on ? JNI_TRUE : JNI_FALSE);
    }
    /// How many tracked Java objects survive a full collection.
    static int aliveAfterGc() {
        JNIEnv* env = JavaVm::env();
        jclass calls = JavaVm::find("com/morvane/standin/Calls");
        const jint alive =
            env->CallStaticIntMethod(calls, env->GetStaticMethodID(calls, "aliveAfterGc", "()I"));
        failOnException(env);
        env->DeleteLocalRef(calls);
        return alive;
    }
    void callStatic(const char* method, const char* signature = "()V") {
        JNIEnv* env = JavaVm::env();
        env->CallStaticVoidMethod(cls(), env->GetStaticMethodID(cls(), method, signature));
        failOnException(env);
    }
    bool drainUi() {
        JNIEnv* env = JavaVm::env();
        const bool ok = env->CallStaticBooleanMethod(cls(), env->GetStaticMethodID(cls(), "drainUi", "()Z"));
        return !failOnException(env) && ok;
    }
    /// Fails the test on a pending exception, which it clears; true if there was one.
    static bool failOnException(JNIEnv* env) {
        if (!env->ExceptionCheck())
            return false;
        env->ExceptionDescribe();
        env->ExceptionClear();
        ADD_FAILURE() << "a Java exception";
        return true;
    }

  private:
    jclass cls() { return static_cast<jclass>(activityClass_.get()); }
    jobject freshActivity(JNIEnv* env) {
        jclass c = JavaVm::find("com/morvane/standin/StandInActivity");
        jobject a = env->CallStaticObjectMethod(
            c, env->GetStaticMethodID(c, "fresh", "()Lcom/morvane/standin/StandInActivity;"));
        failOnException(env);
        env->DeleteLocalRef(c);
        return a;
    }
    void setStatic(const char* field, const char* value) {
        JNIEnv* env = JavaVm::env();
        jstring s = env->NewStringUTF(value);
        env->SetStaticObjectField(cls(), env->GetStaticFieldID(cls(), field, "Ljava/lang/String;"), s);
        env->DeleteLocalRef(s);
    }

    GlobalRef activityClass_;
    GlobalRef activity_;
};

}  // namespace platform::android::testing
