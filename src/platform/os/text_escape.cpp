/*
 * Rewrites text so that characters which would break or control a line show as escapes.
 * printable() and quote() both run append() over the bytes; quote() also escapes quotes and
 * backslashes. printable() leaves backslashes alone, so a newline and a literal backslash followed
 * by n come out the same.
 */
#include "platform/os/text_escape.hpp"

#include <cstdio>
#include <utility>

namespace platform {

namespace {
// The code point of a line-breaking character outside ASCII starting at `at` (the C1 controls, NEL
// among them, and the line and paragraph separators, in UTF-8), with its length; 0 for anything else.
std::pair<unsigned, std::size_t> lineBreakingAt(std::string_view text, std::size_t at) {
    // Past the end reads as 0, which fits no sequence, so one cut short at the end is not matched.
    const auto byte = [&](std::size_t i) {
        return i < text.size() ? static_cast<unsigned char>(text[i]) : 0u;
    };
    // For U+0080 to U+009F the second UTF-8 byte equals the code point: c2 85 is U+0085.
    if (byte(at) == 0xc2 && byte(at + 1) >= 0x80 && byte(at + 1) <= 0x9f)
        return {byte(at + 1), 2};
    // The last byte's low six bits complete the code: a8 - 80 = 28, giving U+2028.
    if (byte(at) == 0xe2 && byte(at + 1) == 0x80 && (byte(at + 2) == 0xa8 || byte(at + 2) == 0xa9))
        return {0x2000u | (byte(at + 2) - 0x80u), 3};
    return {0, 0};
}

void append(std::string& out, std::string_view text, bool escapeQuotes) {
    for (std::size_t at = 0; at < text.size(); ++at) {
        const char c = text[at];
        // char may be signed; unsigned keeps bytes from 0x80 up out of the test for values below
        // 0x20.
        const auto byte = static_cast<unsigned char>(c);
        if (const auto [code, length] = lineBreakingAt(text, at); length > 0) {
            char hex[16];
            std::snprintf(hex, sizeof hex, "\\u%04x", code);
            out += hex;
            // The loop's own step adds the last one.
            at += length - 1;
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\t') {
            out += "\\t";
        } else if (byte < 0x20 || byte == 0x7f) {
            // Four characters, such as \x1b, and the terminating zero fill it exactly.
            char hex[5];
            std::snprintf(hex, sizeof hex, "\\x%02x", byte);
            out += hex;
        } else if (escapeQuotes && (c == '"' || c == '\\')) {
            out += '\\';
            out += c;
        } else {
            out += c;
        }
    }
}
}  // namespace

std::string printable(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    append(out, text, false);
    return out;
}

std::string quote(std::string_view text) {
    std::string out = "\"";
    append(out, text, true);
    out += '"';
    return out;
}

}  // namespace platform
