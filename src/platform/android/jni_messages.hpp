#pragma once

#include <jni.h>

#include "platform/threads/native_queue.hpp"

namespace platform::android {

/// Messages from Java: the static native method sendMessage(String object, String method, String text) of
/// the game's class "com.morvane.dollhouse.NativeBridge", which the native side calls from any of its
/// threads. Each call posts one message to the queue set here, in the order the calls come.
class JniMessages {
  public:
    static constexpr const char* kBridgeClass = "com/morvane/dollhouse/NativeBridge";

    /// Binds the native method of `bridgeClass`. False, with the exception cleared, when it cannot.
    static bool registerNatives(JNIEnv* env, jclass bridgeClass);
    /// Where messages go from now on; nullptr while there is no engine to take them (they are dropped).
    /// Returns once no message is being posted to the previous queue, so that queue may then go.
    static void setQueue(NativeQueue* queue);
};

}  // namespace platform::android
