#include "platform/android/android_back_end.hpp"

#include <SDL.h>
#include <SDL_system.h>

#include "platform/android/jni_activity.hpp"
#include "platform/android/jni_address_opener.hpp"
#include "platform/android/jni_cipher.hpp"
#include "platform/android/jni_gallery.hpp"
#include "platform/android/jni_messages.hpp"
#include "platform/os/log.hpp"
#include "platform/scene/engine.hpp"

namespace platform::android {

JniSource sdlJniSource() {
    // SDL's activity is a new local reference; the caller's local frame releases it.
    return {[] { return static_cast<JNIEnv*>(SDL_AndroidGetJNIEnv()); },
            [](JNIEnv*) { return static_cast<jobject>(SDL_AndroidGetActivity()); }};
}

AndroidBackEnd::AndroidBackEnd(Engine& engine) {
    // The platform's own cipher for the preference record, for the rest of the process.
    static const JniCipher cipher(sdlJniSource());
    setCipher(&cipher);
    auto activity = std::make_unique<JniActivity>(sdlJniSource());
    // The screens speak the device's language; English when the activity cannot say which.
    try {
        engine.language().choose(activity->text("deviceLanguage"));
    } catch (const ActivityError& e) {
        Log::info(std::string("No device language: ") + e.what());
    }
    engine.setActivity(std::move(activity));
    engine.setGallery(std::make_unique<JniGallery>(sdlJniSource()));
    engine.setAddressOpener(std::make_unique<JniAddressOpener>(sdlJniSource()));
    JniMessages::setQueue(&engine.native());
    // The activity's services need nothing to start (no adverts, no remote values): ready at once.
    engine.native().post({"onCMSReady", "true"});
}

AndroidBackEnd::~AndroidBackEnd() {
    JniMessages::setQueue(nullptr);
}

}  // namespace platform::android
