#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "platform/log.hpp"
#include "temp_dir_fixture.hpp"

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
