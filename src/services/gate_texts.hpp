#pragma once

namespace services::gate_texts {

// Every word the grown-up's check shows, kept together for translation; the numbers in words are
// numberInWords's.

constexpr const char* kTitle = "For grown-ups";
/// Followed by a blank and the number in words.
constexpr const char* kAsk = "Type the number";
/// After a wrong number, while the keys wait; followed by a blank and the seconds left.
constexpr const char* kWrong = "That is not it. Try again in";
constexpr const char* kSeconds = "s";
/// A place in the typed number that is still empty.
constexpr const char* kEmptyDigit = "_";

}  // namespace services::gate_texts
