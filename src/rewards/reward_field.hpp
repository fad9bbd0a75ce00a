#pragma once

#include <chrono>
#include <stdexcept>
#include <string>
#include <string_view>

namespace rewards {

/// A plain record the daily reward cannot read: the message names the cause.
class RecordError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

/// The reward field at the start of the plain record "data": "DailyRewards:" Y "_" M "_" D "_" S "@",
/// then the rest of the record, carried along unchanged.
struct RewardField {
    static constexpr std::string_view kPrefix = "DailyRewards:";

    /// The local calendar date of the last grant.
    std::chrono::year_month_day date;
    /// The step granted on that date.
    int step = 1;
    /// What followed the field's "@", up to a further "@" if any.
    std::string rest;

    /// Whether the record holds a reward field at all.
    static bool in(std::string_view record) { return record.find(kPrefix) != std::string_view::npos; }

    /// Reads the field of a record that holds one, as the game always has: the record is split at every
    /// "@", the second piece is the rest, and the first, with every "DailyRewards:" taken out, is Y_M_D_S.
    /// `dateAndStep` receives that Y_M_D_S text. Throws RecordError for a field without "@", fewer than
    /// four parts, a part that is not 1 to 9 decimal digits, or a date that is not on the calendar.
    static RewardField parse(std::string_view record, std::string* dateAndStep = nullptr);

    /// The days a field can hold: years 1 to 9999.
    static constexpr std::chrono::year_month_day kFirstDay{std::chrono::year(1), std::chrono::January,
                                                           std::chrono::day(1)};
    static constexpr std::chrono::year_month_day kLastDay{std::chrono::year(9999), std::chrono::December,
                                                          std::chrono::day(31)};

    /// `date` as a field holds it: a date outside kFirstDay to kLastDay becomes the nearer of the two.
    static std::chrono::year_month_day held(std::chrono::year_month_day date);

    /// The field alone, numbers in plain decimal: "DailyRewards:2024_3_7_2@", the date as held() gives it.
    static std::string text(std::chrono::year_month_day date, int step);
};

}  // namespace rewards
