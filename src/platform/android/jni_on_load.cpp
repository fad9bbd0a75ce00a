// The game's library's JNI entry point, run on Java's thread when SDL's activity loads the library. Its
// class loader finds the game's classes here, so the native method of the messages is bound now.
#include <jni.h>

#include "platform/android/jni_messages.hpp"

extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
    JNIEnv* env = nullptr;
    if (vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) != JNI_OK)
        return JNI_ERR;
    jclass bridge = env->FindClass(platform::android::JniMessages::kBridgeClass);
    if (!bridge) {
        env->ExceptionClear();
        return JNI_ERR;
    }
    const bool bound = platform::android::JniMessages::registerNatives(env, bridge);
    env->DeleteLocalRef(bridge);
    return bound ? JNI_VERSION_1_6 : JNI_ERR;
}
