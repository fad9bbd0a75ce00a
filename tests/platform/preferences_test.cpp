/*
 * Checks the saved settings through real files in a temporary folder: what a save writes, a newly
 * built object must read back with the same kinds. The rest is about failure. A process is killed
 * in the middle of a save, files are damaged as a whole or in single entries, and saving is made
 * impossible, and each time the earlier data has to survive somewhere. Reading happens when the
 * object is built, so the tests write the file first and construct afterwards.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/log.hpp"
#include "platform/preferences.hpp"
#include "temp_dir_fixture.hpp"

namespace platform {
namespace {

class PreferencesTest : public testing::TempDirTest {
protected:
    void SetUp() override {
        TempDirTest::SetUp();
        // Only the path is set; no file exists until a test writes or saves one.
        file_ = dir_ / "preferences.json";
        Log::setEcho(false);
    }
    std::filesystem::path file_;
};

TEST_F(PreferencesTest, EntriesSurviveASaveAndKeepTheirKind) {
    {
        // Lives in its own scope, so the values read below come from the file and not from this
        // object.
        Preferences p(file_);
        p.setInt("MusicEnabled", 1);
        p.setString("data", "a\"b\\c é");
        p.setInt("FXEnabled", 0);
        ASSERT_TRUE(p.save());
    }
    Preferences p(file_);
    EXPECT_EQ(p.getInt("MusicEnabled"), 1);
    EXPECT_EQ(p.getString("data"), "a\"b\\c é");
    EXPECT_TRUE(p.hasKey("FXEnabled"));
    // The key exists but with the other kind, which counts as absent for the reader: no conversion
    // and no error.
    EXPECT_EQ(p.getInt("data", 7), 7) << "a string entry read as int gives the fallback";
    EXPECT_EQ(p.getString("MusicEnabled", "x"), "x");
    EXPECT_EQ(p.getInt("absent", -1), -1);
    p.deleteAll();
    EXPECT_FALSE(p.hasKey("MusicEnabled"));
}

TEST_F(PreferencesTest, SaveThatDiesBeforeTheRenameKeepsTheOldFile) {
    {
        Preferences p(file_);
        p.setInt("MusicEnabled", 1);
        ASSERT_TRUE(p.save());
    }
    // The death is played out in a child process, since the hook ends the process it runs in. The
    // file it leaves behind is then examined by the parent.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        Preferences p(file_);
        p.setInt("MusicEnabled", 0);
        p.setString("data", "new");
        p.save([] { _exit(3); });  // the process dies between the flush and the rename
        // _exit leaves without running the test framework's cleanup in the child. Its 0 differs
        // from the hook's 3, so the status shows whether the save got as far as the hook.
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 3);
    Preferences p(file_);
    EXPECT_EQ(p.getInt("MusicEnabled"), 1);
    EXPECT_FALSE(p.hasKey("data"));
    // The next save replaces the stale temporary file and succeeds.
    p.setInt("MusicEnabled", 0);
    EXPECT_TRUE(p.save());
    // The fallback 5 tells a stored 0 from an entry that is missing.
    EXPECT_EQ(Preferences(file_).getInt("MusicEnabled", 5), 0);
}

TEST_F(PreferencesTest, DamagedFileIsSetAsideNotLost) {
    // One byte over the size limit and nothing but blanks.
    const std::string huge(Preferences::kMaxPreferencesBytes + 1, ' ');
    // Four kinds of damage: no JSON, JSON that is not an object, an object with another format
    // name, and a file too large. Every round uses the same paths, so a later damaged file also
    // has to replace the one set aside before it.
    for (const std::string& text : {std::string("{not json"), std::string("[1]"),
                                    std::string(R"({"format": "other", "version": 1, "entries": {}})"), huge}) {
        std::ofstream(file_) << text;
        Preferences p(file_);
        EXPECT_FALSE(p.hasKey("k"));
        std::ifstream aside(file_.string() + ".damaged");
        std::string kept((std::istreambuf_iterator<char>(aside)), {});
        EXPECT_EQ(kept, text);
    }
}

TEST_F(PreferencesTest, BadEntryIsDroppedAndTheRestKept) {
    // The two int limits are kept and the numbers one step or more outside are not. 4294967297 is
    // 2^32 + 1, which would turn into a believable 1 if it were cut to 32 bits.
    std::ofstream(file_) << R"({"format": "dollhouse-preferences", "version": 1, "entries": {
        "data": {"string": "record"}, "MusicEnabled": {"int": 1},
        "highest": {"int": 2147483647}, "lowest": {"int": -2147483648},
        "FXEnabled": {"int": 4294967297}, "below": {"int": -2147483649}, "text": {"int": "1"},
        "float": {"float": 1.5}, "bare": 7, "both": {"int": 1, "string": "x"}, "half": {"int": 1.5}}})";
    Preferences p(file_);
    EXPECT_EQ(p.getString("data"), "record");
    EXPECT_EQ(p.getInt("MusicEnabled"), 1);
    EXPECT_EQ(p.getInt("highest"), 2147483647);
    EXPECT_EQ(p.getInt("lowest"), -2147483648);
    for (const char* dropped : {"FXEnabled", "below", "text", "float", "bare", "both", "half"})
        EXPECT_FALSE(p.hasKey(dropped)) << dropped;
    EXPECT_TRUE(Log::contains("Preferences entry \"FXEnabled\" in " + file_.string() +
                              " is neither a 32-bit int nor a string; dropped"));
    // Bad entries do not make the file a damaged one: it stays in place and the good entries are
    // used.
    EXPECT_FALSE(std::filesystem::exists(file_.string() + ".damaged"));
}

TEST_F(PreferencesTest, DamagedFileThatCannotBeSetAsideIsNeverOverwritten) {
    std::ofstream(file_) << "{not json";
    // A folder with something in it stands at the name the damaged file would get, so the file
    // cannot be renamed onto it.
    std::filesystem::create_directories(file_.string() + ".damaged/in-the-way");
    Log::clear();
    Preferences p(file_);
    EXPECT_FALSE(p.hasKey("data"));
    p.setInt("MusicEnabled", 1);
    // Saving would replace the last copy of the damaged text, so it is refused for this object
    // although the file itself could be written.
    EXPECT_FALSE(p.save());
    std::ifstream in(file_);
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), {}), "{not json");
    ASSERT_FALSE(Log::lines().empty());
    EXPECT_NE(Log::lines().front().find("cannot be kept as"), std::string::npos) << Log::lines().front();
    // The message must not claim the success wording as well.
    EXPECT_EQ(Log::lines().front().find("; kept as"), std::string::npos) << Log::lines().front();
    EXPECT_TRUE(Log::contains("Preferences not saved: the damaged file " + file_.string() + " is kept as it is"));
}

TEST_F(PreferencesTest, UnwritableFolderReportsFailure) {
    // The parent folder is missing and save does not create it; the failure comes back as false,
    // not as an exception.
    Preferences p(dir_ / "missing-folder" / "preferences.json");
    p.setInt("a", 1);
    EXPECT_FALSE(p.save());
}

}  // namespace
}  // namespace platform
