#pragma once

#include <string>

namespace shell {

/// A number from 0 to 99 in English words, as a grown-up reads it aloud: "twelve", "forty-seven".
/// Empty for any other number.
std::string numberInWords(int n);

}  // namespace shell
