#pragma once

#include <jni.h>

#include <string>

#include "java_vm.hpp"
#include "platform/android/jni_support.hpp"
#include "stand_in.hpp"

namespace platform::android::testing {

/// The game's own activity (com.morvane.dollhouse.DollHouseActivity), new, on the stand-in platform.
class GameActivity {
  public:
    GameActivity() {
        JNIEnv* env = JavaVm::env();
        LocalFrame frame(env, 4);
        jclass c = JavaVm::find("com/morvane/dollhouse/DollHouseActivity");
        activity_ = GlobalRef(env, env->NewObject(c, env->GetMethodID(c, "<init>", "()V")));
        StandIn::failOnException(env);
    }

    /// This thread's JNIEnv and a new local reference to the activity, as SDL hands them out.
    JniSource source() {
        return {[] { return JavaVm::env(); },
                [this](JNIEnv* env) { return env->NewLocalRef(activity_.get()); }};
    }

    bool finishing() {
        JNIEnv* env = JavaVm::env();
        LocalFrame frame(env, 4);
        jclass c = env->GetObjectClass(activity_.get());
        return env->CallBooleanMethod(activity_.get(), env->GetMethodID(c, "isFinishing", "()Z")) == JNI_TRUE;
    }

  private:
    GlobalRef activity_;
};

}  // namespace platform::android::testing
