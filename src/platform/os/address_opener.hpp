#pragma once

#include <string>
#include <string_view>

#include "platform/os/desktop_opener.hpp"

namespace platform {

/// Whether `address` may be handed to the platform: an http:, https: or mailto: address (scheme in any
/// case) without control characters. Addresses can come from replaceable resources, so everything
/// else (file:, other schemes, a command, an option) is refused.
bool isOpenableAddress(std::string_view address);

/// What of an openable `address` is opened: a mailto: address without its query, which could attach
/// files (?attach=) or write the message; the others as they stand.
std::string addressToOpen(std::string_view address);

/// The platform's handler of web and mail addresses (a browser, a new e-mail). Engine::openAddress
/// checks the address before it reaches a back end. Main thread only.
class AddressOpener {
  public:
    virtual ~AddressOpener() = default;
    virtual void open(const std::string& address) = 0;
};

/// Headless runs, tests and runs without the desktop native side: nothing is opened; the address is
/// written to the log as "Open address: ADDRESS".
class LoggedAddressOpener : public AddressOpener {
  public:
    void open(const std::string& address) override;
    static std::string logLine(std::string_view address);
};

/// A desktop: the address goes to the desktop's opener program.
class DesktopAddressOpener : public AddressOpener {
  public:
    explicit DesktopAddressOpener(std::string program = "xdg-open") : opener_(std::move(program)) {}
    void open(const std::string& address) override;

  private:
    DesktopOpener opener_;
};

}  // namespace platform
