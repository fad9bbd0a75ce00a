#pragma once

#include <string>
#include <string_view>

namespace platform::android {

// JNI's string functions speak "modified UTF-8": U+0000 is written as C0 80, and a character outside the
// basic plane as its two UTF-16 surrogates, three bytes each. The game's texts are standard UTF-8, so
// every text crossing the border is converted. Bytes that are not valid input become U+FFFD.

/// Standard UTF-8 to the form NewStringUTF takes.
std::string toModifiedUtf8(std::string_view utf8);
/// What GetStringUTFChars gives back to standard UTF-8, surrogate pairs joined into one character.
std::string fromModifiedUtf8(std::string_view modified);

}  // namespace platform::android
