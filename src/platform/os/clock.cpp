/*
 * Converts calendar fields to and from text and derives the current local time from game time.
 * Clock holds a base date-time and the game time it belongs to; now() adds the game time elapsed
 * since then through plusMilliseconds, so the system clock is read only in the constructor. Day
 * arithmetic goes through date() and sys_days, with no time zone or daylight-saving step.
 */
#include "platform/os/clock.hpp"

#include <cstdio>
#include <ctime>

namespace platform {

std::optional<LocalDateTime> LocalDateTime::parseIso(std::string_view text) {
    // The length is tested first, which makes every fixed index below valid.
    if (text.size() != 19 || text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':' ||
        text[16] != ':')
        return std::nullopt;
    auto digits = [&](std::size_t at, std::size_t n, int& out) {
        out = 0;
        for (std::size_t i = at; i < at + n; ++i) {
            if (text[i] < '0' || text[i] > '9') return false;
            out = out * 10 + (text[i] - '0');
        }
        return true;
    };
    LocalDateTime t;
    if (!digits(0, 4, t.year) || !digits(5, 2, t.month) || !digits(8, 2, t.day) || !digits(11, 2, t.hour) ||
        !digits(14, 2, t.minute) || !digits(17, 2, t.second))
        return std::nullopt;
    // Digits alone would let 2023-02-29 through; ok() refuses it. Seconds end at 59, so a leap
    // second's 60 is refused too.
    if (!t.date().ok() || t.hour > 23 || t.minute > 59 || t.second > 59) return std::nullopt;
    return t;
}

// Milliseconds are dropped, so a trip through parseIso gives them back as 0.
std::string LocalDateTime::iso() const {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d", year, month, day, hour, minute, second);
    return buf;
}

// Builds the date unchecked; ok() on the result tells whether it exists.
std::chrono::year_month_day LocalDateTime::date() const {
    return {std::chrono::year(year), std::chrono::month(static_cast<unsigned>(month)),
            std::chrono::day(static_cast<unsigned>(day))};
}

long LocalDateTime::daysSinceEpoch() const {
    return static_cast<long>(std::chrono::sys_days(date()).time_since_epoch().count());
}

LocalDateTime LocalDateTime::plusMilliseconds(long long ms) const {
    using namespace std::chrono;
    const auto start = sys_days(date()) + hours(hour) + minutes(minute) + seconds(second) +
                       milliseconds(millisecond);
    const auto t = start + milliseconds(ms);
    // floor goes to the earlier day even for negative times, so the time of day is never negative:
    // midnight minus 1 ms gives 23:59:59.999 of the day before.
    const auto day = floor<days>(t);
    const year_month_day d(day);
    const hh_mm_ss tod(t - day);
    return {static_cast<int>(d.year()),
            static_cast<int>(static_cast<unsigned>(d.month())),
            static_cast<int>(static_cast<unsigned>(d.day())),
            static_cast<int>(tod.hours().count()),
            static_cast<int>(tod.minutes().count()),
            static_cast<int>(tod.seconds().count()),
            static_cast<int>(duration_cast<milliseconds>(tod.subseconds()).count())};
}

Clock::Clock() {
    const std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    // tm counts years from 1900 and months from 0; time() has whole seconds only, so the
    // milliseconds start at 0.
    base_ = {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec, 0};
}

void Clock::set(const LocalDateTime& now, double gameTime) {
    base_ = now;
    baseGameTime_ = gameTime;
}

LocalDateTime Clock::now(double gameTime) const {
    // The added half rounds to the nearest millisecond after the base: 1.2346 s becomes 1235.1,
    // cut to 1235.
    return base_.plusMilliseconds(static_cast<long long>((gameTime - baseGameTime_) * 1000.0 + 0.5));
}

}  // namespace platform
