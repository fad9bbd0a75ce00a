// Arbitrary texts in the clock's two time forms, the ISO form of scripts and the command line and the
// native side's "dd.MM.yyyy HH:mm:ss": each reads as a possible date and time or is refused, and what
// reads writes back as the same text.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/os/clock.hpp"
#include "platform/os/server_time.hpp"

namespace {
bool possible(const platform::LocalDateTime& t) {
    return t.month >= 1 && t.month <= 12 && t.day >= 1 && t.day <= 31 && t.hour >= 0 && t.hour < 24 &&
           t.minute >= 0 && t.minute < 60 && t.second >= 0 && t.second < 60;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (const auto iso = platform::LocalDateTime::parseIso(text)) {
        if (!possible(*iso) || iso->iso() != text) __builtin_trap();
        // A day later and back: the calendar arithmetic stays on possible dates.
        const auto next = iso->plusMilliseconds(86'400'000);
        if (!possible(next) || next.daysSinceEpoch() != iso->daysSinceEpoch() + 1) __builtin_trap();
    }
    if (const auto server = platform::parseServerTime(text)) {
        if (!possible(*server) || platform::formatServerTime(*server) != text) __builtin_trap();
    }
    return 0;
}
