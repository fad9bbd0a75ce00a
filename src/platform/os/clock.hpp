#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

/// A local calendar date and time, to the millisecond.
struct LocalDateTime {
    int year = 1970, month = 1, day = 1, hour = 0, minute = 0, second = 0, millisecond = 0;
    friend auto operator<=>(const LocalDateTime&, const LocalDateTime&) = default;

    /// "YYYY-MM-DDTHH:MM:SS"; nullopt for any other form or an impossible date.
    static std::optional<LocalDateTime> parseIso(std::string_view text);
    std::string iso() const;
    /// The calendar date, without the time of day.
    std::chrono::year_month_day date() const;
    /// Days since 1970-01-01 of the date.
    long daysSinceEpoch() const;
    LocalDateTime plusMilliseconds(long long ms) const;
};

/// The local date and time the game reads (daily reward, gallery names). It starts at the system's local
/// time (or a set time) and goes on with game time, so fixed-step runs see exact times.
class Clock {
public:
    Clock();
    /// Sets the clock to `now` at game time `gameTime` (seconds).
    void set(const LocalDateTime& now, double gameTime);
    /// The local time at game time `gameTime`.
    LocalDateTime now(double gameTime) const;

private:
    LocalDateTime base_;
    double baseGameTime_ = 0;
};

}  // namespace platform
