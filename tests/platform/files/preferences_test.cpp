/*
 * Checks a store of named ints and strings that is backed by one JSON file: what a save keeps, and
 * what opening does with a file that is damaged, unreadable or partly bad. A store holds its
 * entries in memory, so tests open a second one on the same path to see what reached the disk.
 * Damaged text is moved to a new name, while a file that can be neither read nor moved stays in
 * place and makes later saves fail. The log is shared by the whole process, so tests that look at
 * its first line clear it before they open the store.
 */
#include "platform/files/preferences.hpp"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <vector>

#include "platform/files/atomic_file.hpp"
#include "platform/os/log.hpp"
#include "platform/temp_dir_fixture.hpp"

namespace platform {
namespace {

class PreferencesTest : public testing::TempDirTest {
  protected:
    void SetUp() override {
        TempDirTest::SetUp();
        file_ = dir_ / "preferences.json";
        Log::setEcho(false);
    }
    std::filesystem::path file_;
};

TEST_F(PreferencesTest, EntriesSurviveASaveAndKeepTheirKind) {
    {
        // The inner scope ends this store before the next one opens, so the values checked below
        // can only come from the file.
        Preferences p(file_);
        p.setInt("MusicEnabled", 1);
        // The quote, the backslash and the accented letter would break or change the JSON text if
        // they were written without care for escapes and encoding.
        p.setString("data", "a\"b\\c é");
        p.setInt("FXEnabled", 0);
        ASSERT_TRUE(p.save());
    }
    Preferences p(file_);
    EXPECT_EQ(p.getInt("MusicEnabled"), 1);
    EXPECT_EQ(p.getString("data"), "a\"b\\c é");
    EXPECT_TRUE(p.hasKey("FXEnabled"));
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
    // The child gets a copy of the process but shares the disk, so its death leaves the folder
    // just as a crash would.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        Preferences p(file_);
        p.setInt("MusicEnabled", 0);
        p.setString("data", "new");
        // _exit skips destructors and the fixture's tear-down, so the child does not clear up a
        // folder the parent still needs.
        p.save([] { _exit(3); });  // the process dies between the flush and the rename
        // Reached only if save returns without running the callback; status 0 then fails the check
        // for 3 below.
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
    // The fallback 5 tells a stored 0 from a missing entry.
    EXPECT_EQ(Preferences(file_).getInt("MusicEnabled", 5), 0);
}

// Each damaged file read at a start goes to a name of its own: the copy an earlier start set aside stays.
TEST_F(PreferencesTest, DamagedFileIsSetAsideNotLost) {
    const std::string huge(Preferences::kMaxPreferencesBytes + 1, ' ');
    // Four kinds of damage: text that is no JSON, JSON that is no object, an object with another
    // format name, and a file one byte over the limit.
    const std::vector<std::string> texts = {"{not json", "[1]",
                                            R"({"format": "other", "version": 1, "entries": {}})", huge};
    for (const auto& text : texts) {
        // The unnamed stream closes at the end of this statement, so the text is on disk before
        // the store opens.
        std::ofstream(file_) << text;
        Preferences p(file_);
        EXPECT_FALSE(p.hasKey("k"));
        EXPECT_FALSE(std::filesystem::exists(file_));
    }
    const auto copies = setAsideCopies(file_);
    ASSERT_EQ(copies.size(), texts.size());
    EXPECT_EQ(copies[0], file_.string() + ".damaged");
    // Needs the copies listed in the order they were set aside, because copy i is compared with
    // text i.
    for (std::size_t i = 0; i < texts.size(); ++i) {
        std::ifstream aside(copies[i]);
        EXPECT_EQ(std::string((std::istreambuf_iterator<char>(aside)), {}), texts[i]) << copies[i];
    }
}

// A file that is there but cannot be read may be whole: the run goes on defaults and leaves it be, and
// the next start that can read it finds the record.
TEST_F(PreferencesTest, FileThatCannotBeReadIsLeftAsItIs) {
    const std::string record =
        R"({"format": "dollhouse-preferences", "version": 1, "entries": {"data": {"string": "record"}}})";
    // Descriptors run out: every one the limit allows is taken while the store opens.
    const auto withoutDescriptors = [&](const std::function<void()>& open) {
        rlimit was{};
        ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &was), 0);
        rlimit low = was;
        // Only the soft limit goes down. The hard limit stays, so the old value can be put back,
        // and 64 keeps the loop below short.
        low.rlim_cur = 64;
        ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &low), 0);
        std::vector<int> taken;
        // dup hands out a new descriptor until the limit is reached and then returns -1, which
        // ends the loop.
        for (int fd; (fd = ::dup(0)) >= 0;) taken.push_back(fd);
        open();
        for (const int fd : taken) ::close(fd);
        ::setrlimit(RLIMIT_NOFILE, &was);
    };
    struct Case {
        const char* what;
        std::function<void()> make;
        bool readsLater;  // a later start reads the record
    };
    // With no writer, a plain blocking open of the FIFO would wait forever, so that case also
    // shows that the constructor returns.
    const std::vector<Case> cases = {
        {"no descriptor left", [&] { std::ofstream(file_) << record; }, true},
        {"a FIFO", [&] { ASSERT_EQ(::mkfifo(file_.c_str(), 0600), 0); }, false},
        {"a folder", [&] { std::filesystem::create_directories(file_ / "inside"); }, false},
    };
    for (const auto& c : cases) {
        std::filesystem::remove_all(file_);
        c.make();
        // Looks at the path itself without opening it; the same type after the save shows that
        // nothing took its place.
        const auto type = std::filesystem::symlink_status(file_).type();
        Log::clear();
        std::unique_ptr<Preferences> p;
        if (c.readsLater)
            withoutDescriptors([&] { p = std::make_unique<Preferences>(file_); });
        else
            p = std::make_unique<Preferences>(file_);
        EXPECT_FALSE(p->hasKey("data")) << c.what;
        ASSERT_FALSE(Log::lines().empty()) << c.what;
        EXPECT_NE(Log::lines().front().find("cannot be read"), std::string::npos) << Log::lines().front();
        p->setInt("MusicEnabled", 1);
        EXPECT_FALSE(p->save()) << c.what << ": never written over";
        EXPECT_EQ(std::filesystem::symlink_status(file_).type(), type) << c.what;
        EXPECT_TRUE(setAsideCopies(file_).empty()) << c.what;
        if (c.readsLater) {
            // Descriptors are free again here, so the same file now gives its record.
            EXPECT_EQ(Preferences(file_).getString("data"), "record") << c.what;
        }
    }
}

TEST_F(PreferencesTest, BadEntryIsDroppedAndTheRestKept) {
    // The accepted ints include both ends of the 32-bit range. Cut to 32 bits, 4294967297 would
    // turn into 1 and -2147483649 into 2147483647, so the range has to be checked before any
    // narrowing.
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
    // A bad entry does not make the whole file damaged, so nothing is set aside.
    EXPECT_FALSE(std::filesystem::exists(file_.string() + ".damaged"));
}

TEST_F(PreferencesTest, DamagedFileThatCannotBeSetAsideIsNeverOverwritten) {
    std::ofstream(file_) << "{not json";
    // Every name a copy could take is taken (by folders, which no move replaces).
    std::filesystem::create_directories(file_.string() + ".damaged/in-the-way");
    // Numbers start at 2 because the first copy takes the bare ".damaged" name.
    for (int n = 2; n <= kMaxSetAside; ++n)
        std::filesystem::create_directories(file_.string() + ".damaged-" + std::to_string(n));
    Log::clear();
    Preferences p(file_);
    EXPECT_FALSE(p.hasKey("data"));
    p.setInt("MusicEnabled", 1);
    EXPECT_FALSE(p.save());
    std::ifstream in(file_);
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), {}), "{not json");
    EXPECT_TRUE(std::filesystem::is_directory(file_.string() + ".damaged/in-the-way"));
    ASSERT_FALSE(Log::lines().empty());
    EXPECT_NE(Log::lines().front().find("cannot be set aside"), std::string::npos) << Log::lines().front();
    // With no free name the message must not claim that a copy was kept.
    EXPECT_EQ(Log::lines().front().find("; kept as"), std::string::npos) << Log::lines().front();
    EXPECT_TRUE(Log::contains("Preferences not saved: " + file_.string() +
                              ", which could not be read or set aside, is kept as it is"));
}

TEST_F(PreferencesTest, UnwritableFolderReportsFailure) {
    // Opening on a path that does not exist is no error; the missing parent folder shows only when
    // save tries to write.
    Preferences p(dir_ / "missing-folder" / "preferences.json");
    p.setInt("a", 1);
    EXPECT_FALSE(p.save());
}

}  // namespace
}  // namespace platform
