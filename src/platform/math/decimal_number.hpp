#pragma once

#include <optional>
#include <string_view>

namespace platform {

// Decimal numbers as std::from_chars reads them (an optional "-", digits with an optional "." and
// exponent, or inf / nan; no blanks, no "+", no hexadecimal), whatever the process's locale. Not every
// C++ library the game is built with has from_chars for floating point, so these go through the C
// library's conversion under the "C" locale. The whole text must be the number; nothing when it is not,
// or when it overflows or underflows to zero.

std::optional<double> parseDouble(std::string_view text);
std::optional<float> parseFloat(std::string_view text);

}  // namespace platform
