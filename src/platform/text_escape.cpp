/*
 * Turns control characters into visible backslash escapes, so the result stays on one line. Both
 * public functions go through append; only quote has it escape quotes and backslashes too.
 */
#include "platform/text_escape.hpp"

#include <cstdio>

namespace platform {

namespace {
void append(std::string& out, std::string_view text, bool escapeQuotes) {
    for (const char c : text) {
        // Where char is signed, UTF-8 bytes from 0x80 up would be negative and pass for control
        // characters.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\t') {
            out += "\\t";
        } else if (byte < 0x20 || byte == 0x7f) {
            // Room for a backslash, x, two digits and the terminator: byte 0x1b becomes \x1b.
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
