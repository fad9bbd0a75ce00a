#include "platform/android/modified_utf8.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace platform::android {
namespace {

using namespace std::string_literals;

struct Case {
    std::string utf8;
    std::string modified;
};

TEST(ModifiedUtf8, ConvertsBothWays) {
    const std::vector<Case> cases = {
        {"", ""},
        {"Back", "Back"},
        // Accents of the basic plane keep their bytes.
        {"Čaša ž", "Čaša ž"},
        // NUL is two bytes, so the text does not end there.
        {"a\0b"s,
         "a\xC0\x80"
         "b"},
        // Outside the basic plane: one four-byte character, two three-byte surrogates.
        {"\xF0\x9F\x98\x80", "\xED\xA0\xBD\xED\xB8\x80"},
        {"\xF4\x8F\xBF\xBF", "\xED\xAF\xBF\xED\xBF\xBF"},      // U+10FFFF, the last one
        {"x\xF0\x90\x80\x80y", "x\xED\xA0\x80\xED\xB0\x80y"},  // U+10000, the first one
    };
    for (const auto& c : cases) {
        EXPECT_EQ(toModifiedUtf8(c.utf8), c.modified) << c.utf8;
        EXPECT_EQ(fromModifiedUtf8(c.modified), c.utf8) << c.utf8;
    }
}

TEST(ModifiedUtf8, BadInputBecomesTheReplacementCharacter) {
    const std::string r = "\xEF\xBF\xBD";
    // Game texts that are not UTF-8: a lone continuation byte, a cut sequence, a surrogate, beyond U+10FFFF.
    EXPECT_EQ(fromModifiedUtf8(toModifiedUtf8("a\x80z")), "a" + r + "z");
    EXPECT_EQ(fromModifiedUtf8(toModifiedUtf8("a\xE2\x82")), "a" + r + r);
    EXPECT_EQ(toModifiedUtf8("\xED\xA0\xBD"), r);
    EXPECT_EQ(fromModifiedUtf8(toModifiedUtf8("\xF4\x90\x80\x80")), r);
    // Java texts with an unpaired surrogate, high or low, or a pair in the wrong order.
    EXPECT_EQ(fromModifiedUtf8("\xED\xA0\xBD"
                               "a"),
              r + "a");
    EXPECT_EQ(fromModifiedUtf8("\xED\xB8\x80"), r);
    EXPECT_EQ(fromModifiedUtf8("\xED\xB8\x80\xED\xA0\xBD"), r + r);
    // Overlong forms other than NUL's are refused.
    EXPECT_EQ(fromModifiedUtf8("\xC1\x81"), r);
}

}  // namespace
}  // namespace platform::android
