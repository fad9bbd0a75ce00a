/*
 * Compares the project's decimal parser with the standard library's from_chars, for double and
 * float, over texts that either should read or should refuse. The reference is wrapped so that it
 * too gives an optional and takes a text whole or not at all. A last test checks that the parser
 * stays inside the view it is handed.
 */
#include "platform/math/decimal_number.hpp"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <string>
#include <vector>

namespace platform {
namespace {

// The C++ library here has from_chars for floating point: the parser must agree with it on every case.
template <typename Number>
std::optional<Number> fromChars(std::string_view text) {
    Number value{};
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character it cannot use and still reports success, so "1 " or
    // "1,5" would pass as 1 without the check on the end.
    if (ec != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

template <typename Number>
void expectSame(std::optional<Number> parsed, std::optional<Number> reference, const std::string& text) {
    // ASSERT returns from this helper alone, which keeps the dereferences below off an empty
    // optional; the caller goes on with its next text.
    ASSERT_EQ(parsed.has_value(), reference.has_value()) << '"' << text << '"';
    if (!parsed)
        return;
    // NaN is unequal to itself, so the comparison below would fail even where both parsers agree.
    if (std::isnan(*reference)) {
        EXPECT_TRUE(std::isnan(*parsed)) << text;
        return;
    }
    EXPECT_EQ(*parsed, *reference) << '"' << text << '"';
    // -0 equals 0, so a lost sign shows here and not in the line above.
    EXPECT_EQ(std::signbit(*parsed), std::signbit(*reference)) << '"' << text << '"';
}

TEST(DecimalNumber, AgreesWithFromChars) {
    const std::vector<std::string> cases = {
        // numbers as the room files and the rich text write them
        "0",
        "-0",
        "1",
        "-0.3",
        "0.1",
        "12.5",
        "1e10",
        "1E-5",
        "-2.5e+3",
        ".5",
        "5.",
        "123456789012345678901234",
        "3.4028235e38",
        "1.17549435e-38",
        "1e-45",
        "4.9e-324",
        "2.2250738585072014e-308",
        "1.7976931348623157e308",
        "0.30000000000000004",
        "inf",
        "-inf",
        "infinity",
        "INF",
        "nan",
        "NaN",
        // what from_chars refuses and strtod alone would take
        "",
        "-",
        "+1",
        " 1",
        "1 ",
        "\t2",
        "0x10",
        "-0X1p3",
        "1,5",
        "1.5.",
        "e5",
        "1e",
        "--1",
        "\n",
        // out of range
        "1e400",
        "-1e400",
        "1e-400",
        "1e39",
    };
    for (const auto& text : cases) {
        expectSame(parseDouble(text), fromChars<double>(text), text);
        // The same text can differ by type: 1e39 fits a double but is out of range for a float.
        expectSame(parseFloat(text), fromChars<float>(text), text);
    }
}

TEST(DecimalNumber, ReadsOnlyTheViewItIsGiven) {
    const std::string text = "2.5123";
    // The characters "123" follow the view directly in memory; a parser that ran on to the
    // terminating zero would give 2.5123.
    EXPECT_EQ(parseDouble(std::string_view(text).substr(0, 3)), 2.5);
    EXPECT_EQ(parseFloat(std::string_view(text).substr(0, 1)), 2.0f);
}

}  // namespace
}  // namespace platform
