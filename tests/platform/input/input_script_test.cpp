/*
 * Feeds script texts to the parser and looks at what comes back, without running a command. One
 * test gives a single script that uses the commands side by side and compares the fields filled in
 * for them: the operation, its numbers, names, keys or free text, and the line it came from. The
 * other gives short faulty scripts and compares the message of the exception thrown. Together they
 * fix the grammar and the wording a script's writer sees, so a changed limit or message in the
 * parser has to be changed here too.
 */
#include "platform/input/input_script.hpp"

#include <gtest/gtest.h>

namespace platform {
namespace {

using Op = ScriptCommand::Op;

TEST(InputScriptTest, ReadsEveryCommand) {
    const auto cmds = parseInputScript(
        "# a comment\n"
        "\n"
        "dt 0.02\n"
        "frames 3   # trailing comment\n"
        "wait 0.5\n"
        "tap 10 20\r\n"
        "drag 1 2 3 4 5\n"
        "click \"Main Camera\"\n"
        "key back\n"
        "key ctrl+shift+z\n"
        "native OnRemote a#b#c  keep # this\n"
        "expect log Kliknut je HideBanner\n"
        "expect text txtTitle  Hello there\n"
        "expect nofile rd1.dat\n"
        "screenshot out.png\n"
        "call \"Main Menu\" DailyRewards.Test  # a debug aid\n"
        "mark room drawn\n"
        "idle\n"
        "expect quit  # the back key on the main menu");
    // Nineteen lines less the comment and the blank one. An ASSERT, since the indexing below would
    // run past the end of a shorter list.
    ASSERT_EQ(cmds.size(), 17u);
    EXPECT_EQ(cmds[0].op, Op::dt);
    EXPECT_FLOAT_EQ(cmds[0].numbers[0], 0.02f);
    EXPECT_EQ(cmds[0].line, 3);
    EXPECT_EQ(cmds[1].numbers[0], 3);
    EXPECT_EQ(cmds[3].op, Op::tap);
    // The tap line before this one ends in a carriage return and line feed; neither it nor this
    // line is refused for that.
    EXPECT_EQ(cmds[4].numbers, (std::vector<float>{1, 2, 3, 4, 5}));
    EXPECT_EQ(cmds[5].name, "Main Camera");
    EXPECT_EQ(cmds[6].op, Op::key);
    EXPECT_EQ(cmds[6].keys, std::vector<KeyCode>{KeyCode::Escape});
    // A chord gives its keys in the order written, and a modifier named without a side becomes the
    // left one.
    EXPECT_EQ(cmds[7].keys, (std::vector<KeyCode>{KeyCode::LeftControl, KeyCode::LeftShift, KeyCode::Z}));
    EXPECT_EQ(cmds[8].name, "OnRemote");
    // Unlike the commands that cut a trailing comment, native keeps the # and the double space,
    // because its text is a message passed on to a method.
    EXPECT_EQ(cmds[8].text, "a#b#c  keep # this") << "the rest of the line stands as written";
    EXPECT_EQ(cmds[9].text, "Kliknut je HideBanner");
    EXPECT_EQ(cmds[10].name, "txtTitle");
    // The two spaces between the name and the text are a separator and do not become part of the
    // text.
    EXPECT_EQ(cmds[10].text, "Hello there");
    EXPECT_EQ(cmds[11].op, Op::expectNoFile);
    EXPECT_EQ(cmds[12].name, "out.png");
    EXPECT_EQ(cmds[12].line, 15);
    EXPECT_EQ(cmds[13].op, Op::call);
    EXPECT_EQ(cmds[13].name, "Main Menu");
    // The quotes around the name are gone and so is the trailing comment, while the operation
    // stays one string with its dot.
    EXPECT_EQ(cmds[13].operation, "DailyRewards.Test");
    EXPECT_EQ(cmds[14].op, Op::mark);
    EXPECT_EQ(cmds[14].text, "room drawn");
    EXPECT_EQ(cmds[15].op, Op::idle);
    EXPECT_EQ(cmds[16].op, Op::expectQuit);
}

TEST(InputScriptTest, RefusesBadLinesWithTheirNumber) {
    // The message is the start of the expected one, so a case may stop before the part it does not
    // care about, such as the value after "got".
    struct Case {
        const char* script;
        const char* message;
    };
    for (const Case c : {Case{"jump 1 2", "script:1: unknown command \"jump\""},
                         Case{"frames 1\ntap 1", "script:2: missing Y"},
                         Case{"tap 1 x", "script:1: Y must be a number, got \"x\""},
                         Case{"dt 0", "script:1: frame duration must lie between 0.001 and 1, got 0"},
                         Case{"dt -1", "script:1: frame duration must lie between"},
                         Case{"dt 1e-30", "script:1: frame duration must lie between"},
                         Case{"frames 1.5", "script:1: frame count must be a whole number"},
                         Case{"frames 3e9", "script:1: frame count must lie between 0 and 1e+06, got 3e+09"},
                         Case{"wait 1e30", "script:1: seconds must lie between 0 and 3600"},
                         Case{"wait -1", "script:1: seconds must lie between"},
                         Case{"drag 1 2 3 4 0", "script:1: step count must lie between 1 and 100000"},
                         Case{"drag 1 2 3 4 1e9", "script:1: step count must lie between"},
                         Case{"key home", "script:1: unknown key \"home\""},
                         Case{"key ctrl+", "script:1: unknown key \"ctrl+\""},
                         Case{"click \"open", "script:1: unterminated quoted name"},
                         Case{"expect weather sunny", "script:1: unknown expectation \"weather\""},
                         Case{"expect log", "script:1: missing log line"},
                         Case{"mark", "script:1: missing text"}, Case{"idle 5", "script:1: unexpected \"5\""},
                         Case{"clock 2026-13-01T00:00:00", "script:1: time must be YYYY-MM-DDTHH:MM:SS"},
                         Case{"frames 1 2", "script:1: unexpected \"2\""},
                         Case{"wait nan", "script:1: seconds must be a number"},
                         Case{"call meni", "script:1: missing operation"},
                         Case{"call meni Test", "script:1: operation must be BEHAVIOUR.OPERATION"},
                         Case{"call meni .Test", "script:1: operation must be BEHAVIOUR.OPERATION"},
                         Case{"call meni DailyRewards.", "script:1: operation must be BEHAVIOUR.OPERATION"},
                         Case{"call meni A.b c", "script:1: unexpected \"c\""},
                         Case{"expect quit now", "script:1: unexpected \"now\""},
                         // Nothing runs once the game has quit.
                         Case{"key back\nexpect quit\n\nframes 2",
                              "script:2: expect quit must be the script's last command"}}) {
        try {
            parseInputScript(c.script);
            // Reached when nothing was thrown. It records the failure without leaving the loop, so
            // the remaining cases still run.
            ADD_FAILURE() << "accepted: " << c.script;
        } catch (const ScriptError& e) {
            // rfind with position 0 can match at the very start or not at all, which makes this a
            // prefix test; the full message is printed when it fails.
            EXPECT_EQ(std::string(e.what()).rfind(c.message, 0), 0u) << e.what();
        }
    }
}

}  // namespace
}  // namespace platform
