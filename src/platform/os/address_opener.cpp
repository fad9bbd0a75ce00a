/*
 * Decides which addresses may be opened, cuts mail addresses down, and either logs an address or
 * passes it to the desktop. The open methods do not check what they get, so isOpenableAddress has
 * to be asked first.
 */
#include "platform/os/address_opener.hpp"

#include <algorithm>
#include <array>

#include "platform/os/log.hpp"
#include "platform/os/text_escape.hpp"

namespace platform {

namespace {
// Must be lower case, because startsWithNoCase folds only the text. The colon makes the whole
// scheme match.
constexpr std::array<std::string_view, 3> kSchemes = {"http:", "https:", "mailto:"};

bool startsWithNoCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(), [](char p, char t) {
               return p == ((t >= 'A' && t <= 'Z') ? static_cast<char>(t - 'A' + 'a') : t);
           });
}

bool isControl(char c) {
    // Where char is signed, bytes from 0x80 up would be negative and count as control characters
    // without this cast.
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 || byte == 0x7f;
}
}  // namespace

bool isOpenableAddress(std::string_view address) {
    return std::ranges::any_of(kSchemes, [&](std::string_view s) { return startsWithNoCase(address, s); }) &&
           std::ranges::none_of(address, isControl);
}

std::string addressToOpen(std::string_view address) {
    // Without a '?', find gives npos and substr keeps the whole address.
    if (startsWithNoCase(address, "mailto:"))
        address = address.substr(0, address.find('?'));
    return std::string(address);
}

void LoggedAddressOpener::open(const std::string& address) {
    Log::info(logLine(address));
}

std::string LoggedAddressOpener::logLine(std::string_view address) {
    return "Open address: " + printable(address);
}

void DesktopAddressOpener::open(const std::string& address) {
    std::string error;
    if (!opener_.open(address, error))
        Log::info("Cannot open address " + quote(address) + ": " + error);
}

}  // namespace platform
