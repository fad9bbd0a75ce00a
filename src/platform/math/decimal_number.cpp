#include "platform/math/decimal_number.hpp"

#include <locale.h>

#include <cerrno>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <string>

namespace platform {

namespace {

// strtod also takes leading blanks, a "+" and hexadecimal, which from_chars refuses.
bool looksDecimal(std::string_view text) {
    if (!text.empty() && text.front() == '-')
        text.remove_prefix(1);
    if (text.empty())
        return false;
    const char first = text.front();
    if (first == '.' || (first >= '0' && first <= '9'))
        return !(text.size() > 1 && first == '0' && (text[1] == 'x' || text[1] == 'X'));
    return first == 'i' || first == 'I' || first == 'n' || first == 'N';
}

locale_t cLocale() {
    static const locale_t locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
    return locale;
}

template <typename Number, Number (*convert)(const char*, char**, locale_t)>
std::optional<Number> parse(std::string_view text) {
    if (!looksDecimal(text) || !cLocale())
        return std::nullopt;
    const std::string terminated(text);  // the C functions read up to a NUL
    char* end = nullptr;
    errno = 0;
    const Number value = convert(terminated.c_str(), &end, cLocale());
    if (end != terminated.c_str() + terminated.size())
        return std::nullopt;
    // A tiny value that still has a representation counts, as with from_chars; 0 or infinity does not.
    if (errno == ERANGE && (value == 0 || std::isinf(value)))
        return std::nullopt;
    return value;
}

}  // namespace

std::optional<double> parseDouble(std::string_view text) {
    return parse<double, strtod_l>(text);
}

std::optional<float> parseFloat(std::string_view text) {
    return parse<float, strtof_l>(text);
}

}  // namespace platform
