#include "platform/android/android_back_end.hpp"

#include <SDL.h>
#include <SDL_system.h>

#include "platform/address_opener.hpp"
#include "platform/android/jni_activity.hpp"
#include "platform/android/jni_cipher.hpp"
#include "platform/android/jni_gallery.hpp"
#include "platform/android/jni_messages.hpp"
#include "platform/engine.hpp"
#include "platform/log.hpp"

namespace platform::android {

namespace {
// The system's viewer for the address (a browser, the mail app), through SDL's intent.
class IntentAddressOpener : public AddressOpener {
  public:
    void open(const std::string& address) override {
        if (SDL_OpenURL(address.c_str()) != 0)
            Log::info("Cannot open " + address + ": " + SDL_GetError());
    }
};
}  // namespace

JniSource sdlJniSource() {
    // SDL's activity is a new local reference; the caller's local frame releases it.
    return {[] { return static_cast<JNIEnv*>(SDL_AndroidGetJNIEnv()); },
            [](JNIEnv*) { return static_cast<jobject>(SDL_AndroidGetActivity()); }};
}

AndroidBackEnd::AndroidBackEnd(Engine& engine) {
    // The platform's own cipher for the preference record, for the rest of the process.
    static const JniCipher cipher(sdlJniSource());
    setCipher(&cipher);
    engine.setActivity(std::make_unique<JniActivity>(sdlJniSource()));
    engine.setGallery(std::make_unique<JniGallery>(sdlJniSource()));
    engine.setAddressOpener(std::make_unique<IntentAddressOpener>());
    JniMessages::setQueue(&engine.native());
}

AndroidBackEnd::~AndroidBackEnd() {
    JniMessages::setQueue(nullptr);
}

}  // namespace platform::android
