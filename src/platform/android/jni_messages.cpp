/*
 * Hands messages arriving from Java to the native queue currently set. Once registerNatives has
 * bound sendMessage, each call converts its strings and posts under queueMutex, which setQueue
 * also takes to change the pointer.
 */
#include "platform/android/jni_messages.hpp"

#include <mutex>

#include "platform/android/jni_support.hpp"

namespace platform::android {

namespace {
std::mutex queueMutex;
NativeQueue* queue = nullptr;

void JNICALL sendMessage(JNIEnv* env, jclass, jstring object, jstring method, jstring text) {
    // A message without an addressee or a method reaches nothing.
    if (!object || !method)
        return;
    // Filled as method, text, object, not in the order of the Java arguments; a null text becomes
    // "".
    NativeMessage message{readString(env, method), readString(env, text), readString(env, object)};
    std::lock_guard lock(queueMutex);
    if (queue)
        queue->post(std::move(message));
}
}  // namespace

bool JniMessages::registerNatives(JNIEnv* env, jclass bridgeClass) {
    static const JNINativeMethod methods[] = {
        {const_cast<char*>("sendMessage"),
         const_cast<char*>("(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V"),
         reinterpret_cast<void*>(&sendMessage)},
    };
    if (env->RegisterNatives(bridgeClass, methods, 1) == JNI_OK)
        return true;
    // A failed registration leaves a Java exception pending, which would upset the caller's next
    // JNI call.
    env->ExceptionClear();
    return false;
}

void JniMessages::setQueue(NativeQueue* target) {
    std::lock_guard lock(queueMutex);
    queue = target;
}

}  // namespace platform::android
