/*
 * Converts between the reward field's text and its date, step and rest. parse cuts the record at
 * "@" and the head at "_", and number vets the numeric parts; text builds the same layout with the
 * date passed through held.
 */
#include "rewards/reward_field.hpp"

#include <algorithm>
#include <vector>

namespace rewards {

namespace {

std::vector<std::string_view> split(std::string_view text, char separator) {
    std::vector<std::string_view> pieces;
    for (;;) {
        const auto at = text.find(separator);
        // With no separator left, npos makes this the whole remainder. A trailing separator gives
        // a final empty piece, so "2024_3_7_2@" splits into two and an empty rest is valid.
        pieces.push_back(text.substr(0, at));
        if (at == std::string_view::npos)
            return pieces;
        text.remove_prefix(at + 1);
    }
}

// Nine digits at most, so a step read back can still be advanced without overflow.
int number(std::string_view part) {
    if (part.empty() || part.size() > 9 || part.find_first_not_of("0123456789") != std::string_view::npos)
        throw RecordError("\"" + std::string(part) + "\" is not a number");
    int value = 0;
    for (char c : part) value = value * 10 + (c - '0');
    return value;
}

}  // namespace

RewardField RewardField::parse(std::string_view record, std::string* dateAndStep) {
    const auto pieces = split(record, '@');
    if (pieces.size() < 2)
        throw RecordError("the reward field has no \"@\"");
    std::string head(pieces[0]);
    // Each search starts again from the front, so a prefix formed by joining the text around an
    // erased one goes too.
    for (auto at = head.find(kPrefix); at != std::string::npos; at = head.find(kPrefix))
        head.erase(at, kPrefix.size());
    if (dateAndStep)
        *dateAndStep = head;

    const auto parts = split(head, '_');
    if (parts.size() < 4)
        throw RecordError("the reward field \"" + head + "\" has " + std::to_string(parts.size()) +
                          " parts, not year_month_day_step");
    const int year = number(parts[0]), month = number(parts[1]), day = number(parts[2]);
    // Years 1 to 9999, the calendar every reader of the record shares.
    const bool inRange = year >= int(kFirstDay.year()) && year <= int(kLastDay.year()) && month >= 1 &&
                         month <= 12 && day >= 1 && day <= 31;
    // Out-of-range parts are replaced by 1 here because chrono's types cannot hold every
    // nine-digit value; inRange still makes them throw below, and ok() catches days such as 30
    // February.
    const std::chrono::year_month_day date{std::chrono::year(inRange ? year : 1),
                                           std::chrono::month(static_cast<unsigned>(inRange ? month : 1)),
                                           std::chrono::day(static_cast<unsigned>(inRange ? day : 1))};
    if (!inRange || !date.ok())
        throw RecordError("the date " + std::string(parts[0]) + "_" + std::string(parts[1]) + "_" +
                          std::string(parts[2]) + " is not on the calendar");
    // Parts after the fourth and pieces after the second are dropped.
    return {date, number(parts[3]), std::string(pieces[1])};
}

std::chrono::year_month_day RewardField::held(std::chrono::year_month_day date) {
    using namespace std::chrono;
    // The comparison is on day counts, and the result converts back to a calendar date: 1 January
    // 10000 becomes 31 December 9999.
    return std::clamp(sys_days(date), sys_days(kFirstDay), sys_days(kLastDay));
}

std::string RewardField::text(std::chrono::year_month_day date, int step) {
    // Held to the years parse reads, so the game never writes a record it will refuse.
    date = held(date);
    return std::string(kPrefix) + std::to_string(static_cast<int>(date.year())) + "_" +
           std::to_string(static_cast<unsigned>(date.month())) + "_" +
           std::to_string(static_cast<unsigned>(date.day())) + "_" + std::to_string(step) + "@";
}

}  // namespace rewards
