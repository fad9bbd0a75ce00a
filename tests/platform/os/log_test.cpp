#include "platform/os/log.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/temp_dir_fixture.hpp"

namespace platform {
namespace {

class LogTest : public testing::TempDirTest {
protected:
    void SetUp() override {
        TempDirTest::SetUp();
        Log::setEcho(false);
        Log::clear();
    }
    void TearDown() override {
        Log::closeFile();
        Log::keepLines(true);
        TempDirTest::TearDown();
    }
    std::string fileText() {
        std::ifstream in(dir_ / "log.txt");
        return {std::istreambuf_iterator<char>(in), {}};
    }
};

// Text from a file (a covering key with a line break) cannot forge a line of its own.
TEST_F(LogTest, ControlCharactersAreEscapedInEveryLine) {
    ASSERT_TRUE(Log::openFile(dir_ / "log.txt"));
    Log::info("f&w\nCannot save the room: forged\r\x01\tend é");
    EXPECT_EQ(Log::lines(), (std::vector<std::string>{"f&w\\nCannot save the room: forged\\r\\x01\\tend é"}));
    EXPECT_EQ(fileText(), "f&w\\nCannot save the room: forged\\r\\x01\\tend é\n");
}

// Line breaks outside ASCII too (the next-line control, the line and paragraph separators, the other C1
// controls) are escaped; other characters, a lone or cut sequence among them, pass as they are.
TEST_F(LogTest, LineBreakingCharactersBeyondAsciiAreEscaped) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"a\u0085b", "a\\u0085b"},
        {"a\u2028b", "a\\u2028b"},
        {"a\u2029b", "a\\u2029b"},
        {"a\u0080\u009fb", "a\\u0080\\u009fb"},
        {"\u00a0é\u2027\u202a", "\u00a0é\u2027\u202a"},
        {"cut \xe2\x80", "cut \xe2\x80"},
        {"lone \xc2", "lone \xc2"}};
    for (const auto& [raw, logged] : cases) {
        Log::clear();
        Log::info(raw);
        EXPECT_EQ(Log::lines(), std::vector<std::string>{logged}) << logged;
    }
}

// A run that never looks at its lines holds none of them, however long it goes on.
TEST_F(LogTest, LinesAreHeldOnlyWhileKept) {
    ASSERT_TRUE(Log::openFile(dir_ / "log.txt"));
    Log::info("held");
    Log::keepLines(false);
    EXPECT_TRUE(Log::lines().empty());
    for (int i = 0; i < 1000; ++i) Log::info("f&wM08_06  M07_03");
    EXPECT_TRUE(Log::lines().empty());
    EXPECT_FALSE(Log::contains("held"));
    Log::keepLines(true);
    Log::info("again");
    EXPECT_TRUE(Log::contains("again"));
    EXPECT_EQ(fileText().size(), std::string("held\nagain\n").size() + 1000 * std::string("f&wM08_06  M07_03\n").size());
}

}  // namespace
}  // namespace platform
