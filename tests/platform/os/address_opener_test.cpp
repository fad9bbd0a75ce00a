/*
 * Checks which addresses the engine agrees to open and what then happens to them. With the
 * fixture's own handler an accepted address ends as a log line, so the first two tests read the
 * log to see what was let through, cut or refused. The later tests put in the desktop handler,
 * which starts a program: once a recording script that shows the arguments it got, once a path
 * where no program exists.
 */
#include "platform/os/address_opener.hpp"

#include <gtest/gtest.h>

#include "platform/engine_fixture.hpp"
#include "platform/os/text_escape.hpp"
#include "platform/recording_opener.hpp"

namespace platform::testing {
namespace {

using AddressTest = EngineFixture;

// A mail address goes without its query: that could attach a file or write the message.
TEST_F(AddressTest, WebAndMailAddressesReachTheHandlerWhichLogsThemHeadless) {
    // Pairs of the address asked for and the one that reaches the handler. The scheme matches in
    // either case and keeps its spelling; a web address keeps its query, a mail address is cut at
    // the question mark.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"https://example.org/privacy?lang=en#top", "https://example.org/privacy?lang=en#top"},
        {"http://example.org", "http://example.org"},
        {"HTTPS://EXAMPLE.ORG", "HTTPS://EXAMPLE.ORG"},
        {"mailto:", "mailto:"},
        {"mailto:a@example.org,b@example.org", "mailto:a@example.org,b@example.org"},
        {"Mailto:a@example.org?subject=Doll%20House", "Mailto:a@example.org"},
        {"mailto:a@example.org?attach=/home/player/.ssh/id_rsa&body=x", "mailto:a@example.org"},
        {"mailto:?to=a@example.org", "mailto:"}};
    for (const auto& [address, opened] : cases) {
        // The whole log is compared below, so the line of the case before must go first.
        Log::clear();
        EXPECT_TRUE(engine().openAddress(address)) << address;
        EXPECT_EQ(Log::lines(), std::vector<std::string>{"Open address: " + opened});
    }
}

TEST_F(AddressTest, EverythingElseIsRefusedWithALogLine) {
    for (const std::string& address : std::vector<std::string>{
             "", "file:///etc/passwd", "javascript:alert(1)", "xdg-open /etc/passwd", "rm -rf ~", "-h",
             "--help https://example.org", " https://example.org", "mailto", "ftp://example.org",
             "httpx://example.org", "intent://scan#Intent;end", "https://example.org/\nfile:///etc/passwd",
             "https://example.org/\r", "mailto:a@example.org\t", std::string("https://a\0b", 11),
             "https://example.org/\x7f", "https://example.org/\x1b[2J"}) {
        Log::clear();
        EXPECT_FALSE(engine().openAddress(address)) << address;
        EXPECT_EQ(Log::lines(), std::vector<std::string>{"Address refused: " + quote(address)});
    }
    // The last case's line is still in the log. Spelled out here, it checks the escaping itself,
    // which the loop compares with the output of the same quote function.
    EXPECT_EQ(Log::lines(), std::vector<std::string>{"Address refused: \"https://example.org/\\x1b[2J\""});
}

TEST_F(AddressTest, TheDesktopHandsTheAddressToItsOpenerAsOneArgument) {
    const RecordingOpener opener(dir_);
    // Takes the place of the headless handler, so from here on an accepted address starts the
    // script.
    engine().setAddressOpener(std::make_unique<DesktopAddressOpener>(opener.program()));
    const std::string address = "https://example.org/a b;touch pwned $(touch pwned)&`touch pwned`";
    ASSERT_TRUE(engine().openAddress(address));
    // The script writes its argument count first: 1 shows that the spaces and the semicolon did
    // not split the address. written() waits for the script, so the checks after it see a finished
    // run.
    EXPECT_EQ(opener.written(), "1\n" + address + "\n");
    EXPECT_FALSE(std::filesystem::exists(dir_ / "pwned"));
    EXPECT_TRUE(Log::lines().empty());
}

TEST_F(AddressTest, AnOpenerThatCannotStartIsLogged) {
    engine().setAddressOpener(std::make_unique<DesktopAddressOpener>((dir_ / "no-such-opener").string()));
    engine().openAddress("mailto:a@example.org");
    ASSERT_EQ(Log::lines().size(), 1u);
    // Compared by its start, leaving out the program's path and whatever follows it.
    EXPECT_TRUE(Log::lines()[0].starts_with("Cannot open address \"mailto:a@example.org\": cannot start "));
}

}  // namespace
}  // namespace platform::testing
