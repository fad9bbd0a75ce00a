#pragma once

#include <string>

#include "platform/android/jni_activity.hpp"
#include "platform/os/address_opener.hpp"

namespace platform::android {

/// Web and mail addresses on Android: the activity's openAddress(String) hands each to the system as an
/// intent (ACTION_VIEW; ACTION_SENDTO for mailto:). One that cannot be opened (no app for it) is logged
/// as "Cannot open ADDRESS: REASON". Main thread only.
class JniAddressOpener : public AddressOpener {
  public:
    explicit JniAddressOpener(JniSource source) : activity_(std::move(source)) {}
    void open(const std::string& address) override;

  private:
    JniActivity activity_;
};

}  // namespace platform::android
