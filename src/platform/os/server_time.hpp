#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/os/clock.hpp"

namespace platform {

/// The native side's time text, "dd.MM.yyyy HH:mm:ss" (24-hour clock, every field zero-padded).
std::string formatServerTime(const LocalDateTime& time);
/// Reads exactly that form; nullopt for any other text or an impossible date or time.
std::optional<LocalDateTime> parseServerTime(std::string_view text);

}  // namespace platform
