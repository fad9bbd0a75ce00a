/*
 * Hands an address to the activity's Java method and logs an ActivityError, so that failure never
 * reaches the caller.
 */
#include "platform/android/jni_address_opener.hpp"

#include "platform/os/log.hpp"

namespace platform::android {

void JniAddressOpener::open(const std::string& address) {
    try {
        activity_.call("openAddress", {address});
    } catch (const ActivityError& e) {
        Log::info("Cannot open " + address + ": " + e.what());
    }
}

}  // namespace platform::android
