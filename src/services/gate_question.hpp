#pragma once

#include <random>
#include <string>

namespace platform {
class Language;
}

namespace services {

/// One question of the grown-up's check: a number asked for in words, to be typed digit by digit on a
/// keypad. A child who cannot read yet has one chance in a hundred of typing it by luck, and none by
/// tapping one key over and over: no number asked has two equal digits.
struct GateQuestion {
    static constexpr int kLowest = 10;
    static constexpr int kHighest = 99;
    static constexpr int kDigits = 2;

    /// The number to type; 0 before the first question.
    int number = 0;

    /// "Type the number forty-seven", in the language's words.
    std::string text(const platform::Language& language) const;
    /// Whether `typed` (the digits as typed) is the number.
    bool answeredBy(const std::string& typed) const;
};

/// A question unlike `last`: another number, with two different digits.
GateQuestion nextGateQuestion(std::mt19937& random, const GateQuestion& last);

}  // namespace services
