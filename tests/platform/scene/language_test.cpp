/*
 * Checks how a locale name becomes a list of language codes, how Language finds a table for them
 * with English behind it, and that the shipped tables agree with the English one. The middle tests
 * write small tables into a folder of their own and read them through a resource cache, while the
 * last parses the real asset files directly as JSON.
 */
#include "platform/scene/language.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>

#include "platform/files/resource_cache.hpp"
#include "platform/scene/standard_loaders.hpp"
#include "platform/temp_dir_fixture.hpp"

namespace platform {
namespace {

// Codes come most specific first, with the language in small letters and the region in capitals;
// what follows a "." or "@" is dropped, and of three parts the first two are kept, so "sr-Latn-RS"
// gives "sr-Latn", then "sr". A name that does not start with a plausible language gives no code
// at all, which also keeps "../en" from being taken for a table's name.
TEST(LanguageCandidates, ReadDesktopLocalesAndPhoneTags) {
    const std::pair<const char*, std::vector<std::string>> cases[] = {
        {"de_DE.UTF-8", {"de-DE", "de"}},
        {"pt_BR", {"pt-BR", "pt"}},
        {"pt-br", {"pt-BR", "pt"}},
        {"sr_RS@latin", {"sr-RS", "sr"}},
        {"sr-Latn-RS", {"sr-Latn", "sr"}},
        {"fr", {"fr"}},
        {"EN_us.utf8", {"en-US", "en"}},
        {"C", {}},
        {"C.UTF-8", {}},
        {"POSIX", {}},
        {"", {}},
        {"x", {}},
        {"d1_DE", {}},
        {"../en", {}},
    };
    for (const auto& [locale, codes] : cases) EXPECT_EQ(Language::candidates(locale), codes) << locale;
}

class LanguageTest : public testing::TempDirTest {
  protected:
    void SetUp() override {
        TempDirTest::SetUp();
        resources_ = cache();
        // "only" is missing from the German table below, so that asking for it in German has to
        // fall back on English.
        write(
            "en",
            R"({"name": "English", "texts": {"hello": "Hello", "wait": "Wait {seconds} s", "only": "English only"}})");
        write("de", R"({"name": "Deutsch", "texts": {"hello": "Hallo", "wait": "Noch {seconds} s"}})");
    }
    void write(const std::string& code, const std::string& text) {
        std::filesystem::create_directories(dir_ / "resources" / "lang");
        // The stream is a temporary, closed at the end of the statement, so the text is on disk
        // before a test reads it; an earlier table of the same code is replaced.
        std::ofstream(dir_ / "resources" / "lang" / (code + ".json")) << text;
    }
    std::unique_ptr<ResourceCache> cache() {
        auto resources = std::make_unique<ResourceCache>(std::make_shared<FolderAssets>(dir_), "resources/");
        addStandardLoaders(*resources);
        return resources;
    }
    std::unique_ptr<ResourceCache> resources_;
};

TEST_F(LanguageTest, ATableStandsInForEnglishWhichFillsWhatItLacks) {
    Language language(*resources_);
    EXPECT_EQ(language.code(), "en");
    EXPECT_EQ(language.text("hello"), "Hello");
    // There is no table for "de-AT", so the second candidate, "de", is the one found.
    language.choose("de_AT.UTF-8");
    EXPECT_EQ(language.code(), "de");
    EXPECT_EQ(language.text("hello"), "Hallo");
    EXPECT_EQ(language.text("wait", {{"seconds", "3"}}), "Noch 3 s");
    EXPECT_EQ(language.text("only"), "English only");
    EXPECT_THROW(language.text("nowhere"), ResourceError);

    // The first round starts from German: a locale without a table must switch back to English,
    // not keep the last choice.
    for (const char* unknown : {"C", "ja_JP.UTF-8", ""}) {
        language.choose(unknown);
        EXPECT_EQ(language.code(), "en") << unknown;
        EXPECT_EQ(language.text("hello"), "Hello") << unknown;
    }
}

TEST_F(LanguageTest, ADamagedTableIsAResourceError) {
    for (const char* damaged : {"{", R"({"texts": {"hello": 3}})", R"({"name": "X"})"}) {
        write("fr", damaged);
        // A new cache each round, so that the table just written is read and nothing kept from an
        // earlier "fr" can answer for it.
        const auto resources = cache();
        Language language(*resources);
        EXPECT_THROW(language.choose("fr"), ResourceError) << damaged;
    }
}

TEST_F(LanguageTest, TheCodesAreTheTablesInTheFolder) {
    write("it", R"({"texts": {}})");
    std::ofstream(dir_ / "resources" / "lang" / "notes.txt") << "not a table";
    // The argument is the asset root, not the table folder; codes come back sorted and without
    // their extension.
    EXPECT_EQ(Language::codesIn(dir_), (std::vector<std::string>{"de", "en", "it"}));
}

// A shipped table says all that English says, with the same places to fill in, and nothing English does
// not: a key it lacks would show English in the middle of another language.
TEST(ShippedLanguages, EachTableHasEveryTextOfEnglishWithItsPlacesToFill) {
    const auto table = [](const std::string& code) {
        std::ifstream in(std::filesystem::path(DH_SOURCE_ASSETS) / "resources" / "lang" / (code + ".json"));
        std::stringstream text;
        text << in.rdbuf();
        // A file that cannot be opened leaves the text empty, which parse rejects by throwing, so
        // a missing table fails the test.
        return nlohmann::json::parse(text.str());
    };
    // A multiset counts repeats but ignores order: a translation may move its places about, but
    // not drop or double one.
    const auto places = [](const std::string& text) {
        // Every "{name}" of small letters.
        std::multiset<std::string> found;
        // The search resumes one past the last brace, so in "{a{b}" the failed start at 0 does not
        // hide the "{b}" at 2.
        for (std::size_t open = text.find('{'); open != std::string::npos; open = text.find('{', open + 1)) {
            std::size_t end = open + 1;
            while (end < text.size() && text[end] >= 'a' && text[end] <= 'z') ++end;
            if (end > open + 1 && end < text.size() && text[end] == '}')
                found.insert(text.substr(open, end - open + 1));
        }
        return found;
    };
    const nlohmann::json english = table("en");
    for (const std::string& code : Language::codesIn(DH_SOURCE_ASSETS)) {
        const nlohmann::json other = table(code);
        EXPECT_TRUE(other.at("name").is_string()) << code;
        for (const auto& [key, text] : english.at("texts").items()) {
            // Ends the test at the first missing key, since at() on the next line would throw
            // without naming the language.
            ASSERT_TRUE(other.at("texts").contains(key)) << code << " lacks " << key;
            const std::string translated = other.at("texts").at(key).get<std::string>();
            EXPECT_FALSE(translated.empty()) << code << " " << key;
            EXPECT_EQ(places(translated), places(text.get<std::string>())) << code << " " << key;
        }
        for (const auto& [key, text] : other.at("texts").items())
            EXPECT_TRUE(english.at("texts").contains(key))
                << code << " has " << key << ", which English has not";
    }
}

}  // namespace
}  // namespace platform
