#include "platform/os/server_time.hpp"

#include <cstdio>

namespace platform {

std::string formatServerTime(const LocalDateTime& t) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "%02d.%02d.%04d %02d:%02d:%02d", t.day, t.month, t.year, t.hour, t.minute,
                  t.second);
    return buf;
}

std::optional<LocalDateTime> parseServerTime(std::string_view text) {
    // Rearranged by position into the ISO form, whose reader checks the digits and the calendar.
    if (text.size() != 19 || text[2] != '.' || text[5] != '.' || text[10] != ' ' || text[13] != ':' ||
        text[16] != ':')
        return std::nullopt;
    std::string iso;
    iso.append(text.substr(6, 4)).append("-").append(text.substr(3, 2)).append("-").append(text.substr(0, 2));
    iso.append("T").append(text.substr(11, 8));
    return LocalDateTime::parseIso(iso);
}

}  // namespace platform
