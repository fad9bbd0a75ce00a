/*
 * Converts text between standard and modified UTF-8 by decoding one character at a time to its
 * code point and writing it again in the other form. Both directions share readUpTo3 for sequences
 * of up to three bytes; four-byte ones are handled only in toModifiedUtf8, and surrogate pairs are
 * joined only in fromModifiedUtf8. Each step advances the index by at least one byte, so damaged
 * input cannot stall the loops.
 */
#include "platform/android/modified_utf8.hpp"

#include <cstdint>

namespace platform::android {

namespace {
constexpr char32_t kReplacement = 0xFFFD;

bool isContinuation(unsigned char c) {
    return (c & 0xC0) == 0x80;
}
bool isHighSurrogate(char32_t c) {
    return c >= 0xD800 && c <= 0xDBFF;
}
bool isLowSurrogate(char32_t c) {
    return c >= 0xDC00 && c <= 0xDFFF;
}

// Does not reject surrogates: appendModified relies on the three-byte branch to write them, so the
// other callers replace lone ones first.
void append(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// Appends a character in the modified form: NUL as two bytes, the rest of the basic plane as standard
// UTF-8, anything above it as two three-byte surrogates.
void appendModified(std::string& out, char32_t c) {
    if (c == 0) {
        out += "\xC0\x80";
    } else if (c >= 0x10000) {
        // U+1F600 leaves v = 0xF600, which gives D83D and DE00, written as ED A0 BD ED B8 80.
        const char32_t v = c - 0x10000;
        append(out, 0xD800 + (v >> 10));
        append(out, 0xDC00 + (v & 0x3FF));
    } else {
        append(out, c);
    }
}

// Reads one sequence of up to three bytes at `i` (the longest modified UTF-8 uses), advancing `i`; the
// shortest form is not enforced for C0 80, which is how modified UTF-8 writes NUL.
char32_t readUpTo3(std::string_view s, std::size_t& i, bool allowOverlongNul) {
    const auto b0 = static_cast<unsigned char>(s[i]);
    if (b0 < 0x80) {
        ++i;
        return b0;
    }
    // A stray continuation byte or a lead of F0 and above gets length 0 and is replaced on its
    // own.
    const std::size_t length = (b0 & 0xE0) == 0xC0 ? 2 : (b0 & 0xF0) == 0xE0 ? 3 : 0;
    if (length == 0 || i + length > s.size()) {
        ++i;
        return kReplacement;
    }
    for (std::size_t k = 1; k < length; ++k)
        if (!isContinuation(static_cast<unsigned char>(s[i + k]))) {
            // Passes over the lead byte only, so the byte that broke the sequence is read afresh:
            // C3 41 gives U+FFFD, then "A".
            ++i;
            return kReplacement;
        }
    char32_t c = length == 2 ? ((b0 & 0x1F) << 6) | (s[i + 1] & 0x3F)
                             : ((b0 & 0x0F) << 12) | ((s[i + 1] & 0x3F) << 6) | (s[i + 2] & 0x3F);
    // C1 81 decodes to 0x41, which fits in one byte, so the whole pair becomes a single U+FFFD.
    const bool overlong = (length == 2 && c < 0x80) || (length == 3 && c < 0x800);
    i += length;
    if (overlong)
        return allowOverlongNul && length == 2 && c == 0 ? 0 : kReplacement;
    return c;
}
}  // namespace

std::string toModifiedUtf8(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    std::size_t i = 0;
    while (i < utf8.size()) {
        const auto b0 = static_cast<unsigned char>(utf8[i]);
        // Has to be caught before readUpTo3, which would turn each of the four bytes into U+FFFD.
        if ((b0 & 0xF8) == 0xF0) {
            // Four bytes: a character outside the basic plane.
            if (i + 4 <= utf8.size() && isContinuation(static_cast<unsigned char>(utf8[i + 1])) &&
                isContinuation(static_cast<unsigned char>(utf8[i + 2])) &&
                isContinuation(static_cast<unsigned char>(utf8[i + 3]))) {
                const char32_t c = ((b0 & 0x07) << 18) | ((utf8[i + 1] & 0x3F) << 12) |
                                   ((utf8[i + 2] & 0x3F) << 6) | (utf8[i + 3] & 0x3F);
                i += 4;
                // The lower bound rejects overlong forms such as F0 80 80 80, the upper one values
                // past Unicode's end such as F4 90 80 80 (0x110000).
                appendModified(out, c >= 0x10000 && c <= 0x10FFFF ? c : kReplacement);
            } else {
                ++i;
                appendModified(out, kReplacement);
            }
            continue;
        }
        // With false, C0 80 in a standard text is an error and becomes U+FFFD; a real NUL is the
        // single byte 0.
        char32_t c = readUpTo3(utf8, i, false);
        // Standard UTF-8 never carries surrogates.
        if (isHighSurrogate(c) || isLowSurrogate(c))
            c = kReplacement;
        appendModified(out, c);
    }
    return out;
}

std::string fromModifiedUtf8(std::string_view modified) {
    std::string out;
    out.reserve(modified.size());
    std::size_t i = 0;
    while (i < modified.size()) {
        char32_t c = readUpTo3(modified, i, true);
        if (isHighSurrogate(c)) {
            // Reads ahead on a copy of the index. When no low surrogate follows, `i` stays put and
            // that next character is decoded again in its own right.
            std::size_t next = i;
            const char32_t low = next < modified.size() ? readUpTo3(modified, next, true) : kReplacement;
            if (isLowSurrogate(low)) {
                // D83D and DE00 give 0x10000 + 0xF400 + 0x200 = 0x1F600.
                c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
                i = next;
            } else {
                c = kReplacement;
            }
        } else if (isLowSurrogate(c)) {
            c = kReplacement;
        }
        append(out, c);
    }
    return out;
}

}  // namespace platform::android
