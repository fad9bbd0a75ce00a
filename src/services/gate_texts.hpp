#pragma once

namespace services::gate_texts {

// The grown-up's check's texts, by their keys in the language tables; the title is the panel's own.

/// "{number}" is the number in words.
constexpr const char* kAsk = "gate.ask";
/// After a wrong number, while the keys wait; "{seconds}" is the seconds left.
constexpr const char* kWait = "gate.wait";
/// A place in the typed number that is still empty.
constexpr const char* kEmptyDigit = "_";

}  // namespace services::gate_texts
