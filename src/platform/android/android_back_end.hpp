#pragma once

#include "platform/android/jni_support.hpp"

namespace platform {
class Engine;
}

namespace platform::android {

/// The JNIEnv of the calling thread and the current activity, as SDL hands them out.
JniSource sdlJniSource();

/// The Android side of a run, for as long as it lives: the screens' language from the device's, the
/// native side's activity and the gallery through JNI, the native side's messages into `engine`'s queue,
/// addresses opened by the system's intent; and, from the first one on for the rest of the process, the
/// preference record's cipher from the platform. Made on the game's thread once the engine exists; it must go
/// before the engine.
class AndroidBackEnd {
  public:
    explicit AndroidBackEnd(Engine& engine);
    ~AndroidBackEnd();
    AndroidBackEnd(const AndroidBackEnd&) = delete;
    AndroidBackEnd& operator=(const AndroidBackEnd&) = delete;
};

}  // namespace platform::android
