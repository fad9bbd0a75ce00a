/*
 * Builds the words for a number from two tables: below twenty each number has its own word, and
 * from there a tens word is joined to a unit.
 */
#include "shell/number_words.hpp"

#include <array>

namespace shell {

namespace {
constexpr std::array<const char*, 20> kUnits = {"zero",    "one",     "two",       "three",    "four",
                                                "five",    "six",     "seven",     "eight",    "nine",
                                                "ten",     "eleven",  "twelve",    "thirteen", "fourteen",
                                                "fifteen", "sixteen", "seventeen", "eighteen", "nineteen"};
// Indexed by the tens digit; the first two entries are never read, as numbers below 20 return
// earlier.
constexpr std::array<const char*, 10> kTens = {"",      "",      "twenty",  "thirty", "forty",
                                               "fifty", "sixty", "seventy", "eighty", "ninety"};
}  // namespace

std::string numberInWords(int n) {
    if (n < 0 || n > 99)
        return {};
    if (n < 20)
        return kUnits[static_cast<std::size_t>(n)];
    // For 47 this takes "forty" and appends "-seven"; for 40 the unit is 0 and nothing is
    // appended.
    std::string words = kTens[static_cast<std::size_t>(n / 10)];
    if (n % 10 != 0)
        words += std::string("-") + kUnits[static_cast<std::size_t>(n % 10)];
    return words;
}

}  // namespace shell
