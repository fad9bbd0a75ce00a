#pragma once

#include <array>
#include <random>
#include <string>

namespace shell {

/// One question of the grown-up's check: a number asked for in words, to be found among three numbers
/// shown in digits. A small child who cannot read yet does not know which to tap.
struct GateQuestion {
    /// Numbers asked for: two digits, so one of the wrong answers can be its digits swapped.
    static constexpr int kLowest = 11;
    static constexpr int kHighest = 99;

    /// The number to tap; 0 before the first question.
    int number = 0;
    /// The three numbers shown, left to right, all different.
    std::array<int, 3> answers{};
    /// Where `number` is among the answers; -1 before the first question.
    int right = -1;

    /// "Tap the number forty-seven".
    std::string text() const;
};

/// A question unlike `last`: another number, and its answer at another place.
GateQuestion nextGateQuestion(std::mt19937& random, const GateQuestion& last);

}  // namespace shell
