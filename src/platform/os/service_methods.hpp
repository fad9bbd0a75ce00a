#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <string_view>

namespace platform {

/// A method of the native service plug-in, which the service bridge calls on the activity by name with
/// text arguments and no result: from `fewestArgs` to `mostArgs` texts (a method of several shapes is
/// one overload for each count).
struct ServiceMethod {
    std::string_view name;
    std::size_t fewestArgs;
    std::size_t mostArgs;
};

/// Every plug-in method. The Android activity implements them as the Java interface
/// com.morvane.dollhouse.NativeServices, which the JNI tests hold to this table, method by method and
/// shape by shape; the desktop's stand-in takes exactly these.
inline constexpr std::array<ServiceMethod, 13> kServiceMethods{{
    {"startAction", 1, 1},
    {"showBanner", 0, 1},
    {"hideBanner", 0, 0},
    {"isActionLoaded", 1, 1},
    {"IsInterstitialReady", 1, 1},
    {"isVideoReady", 1, 1},
    {"ShowMorvaneCMSInterstitial", 1, 1},
    {"getValue", 2, 2},
    {"getValueFromServer", 2, 2},
    {"getCurrentTimeFromServer", 0, 0},
    {"getNativeId", 0, 0},
    {"pauseForNativeAd", 0, 0},
    {"ShareToAll", 2, 2},
}};

/// The plug-in method named `name`, or nullptr.
inline const ServiceMethod* findServiceMethod(std::string_view name) {
    const auto it = std::ranges::find(kServiceMethods, name, &ServiceMethod::name);
    return it == kServiceMethods.end() ? nullptr : &*it;
}

}  // namespace platform
