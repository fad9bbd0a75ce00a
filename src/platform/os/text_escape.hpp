#pragma once

#include <string>
#include <string_view>

namespace platform {

/// `text` with its control characters written as \n, \r, \t or \xNN, and the UTF-8 characters that
/// also break lines (the C1 controls such as U+0085, U+2028, U+2029) as \uNNNN, so that outside text
/// logged as part of a line stays on that line. Everything else, bytes outside ASCII included, is kept
/// as it stands.
std::string printable(std::string_view text);

/// `text` in double quotes, with quotes and backslashes escaped as well as control characters: the
/// quoted form of an argument in a log line, where an empty text must still show.
std::string quote(std::string_view text);

}  // namespace platform
