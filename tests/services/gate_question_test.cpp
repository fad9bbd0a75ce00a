/*
 * Checks the spelled-out numbers, then the question a grown-up answers by typing the digits. The
 * number words are compared with fixed readings, then asked for across the question's whole range
 * in every language code found in the shipped assets. The question tests read their texts through
 * a Language over those same assets. The last test feeds each question back in as the previous
 * one, because the rule it checks is about neighbours in a run, not single draws.
 */
#include "services/gate_question.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "platform/files/resource_cache.hpp"
#include "platform/scene/language.hpp"
#include "platform/scene/object_template.hpp"
#include "platform/scene/standard_loaders.hpp"
#include "services/number_words.hpp"

namespace services {
namespace {

// The shipped language tables.
struct ShippedTexts {
    // Members are built in the order declared, so resources must stay above language, which takes
    // it. The loaders are added in the constructor body, after both exist.
    platform::ResourceCache resources{std::make_shared<platform::FolderAssets>(DH_SOURCE_ASSETS),
                                      "resources/"};
    platform::Language language{resources};
    ShippedTexts() { platform::addStandardLoaders(resources); }
};

TEST(NumberWords, ReadAsAGrownUpReadsThemAloudInEachLanguage) {
    // The cases sit where a language breaks its own pattern: German puts the unit first (47 is
    // sieben-und-vierzig), French counts 71 as sixty and eleven and drops the s of quatre-vingts
    // in 81, Italian loses a vowel in ventuno and ventotto.
    const std::tuple<const char*, int, const char*> cases[] = {
        {"en", 0, "zero"},
        {"en", 11, "eleven"},
        {"en", 19, "nineteen"},
        {"en", 20, "twenty"},
        {"en", 21, "twenty-one"},
        {"en", 47, "forty-seven"},
        {"en", 71, "seventy-one"},
        {"en", 80, "eighty"},
        {"en", 99, "ninety-nine"},
        {"de", 13, "dreizehn"},
        {"de", 17, "siebzehn"},
        {"de", 21, "einundzwanzig"},
        {"de", 30, "dreißig"},
        {"de", 47, "siebenundvierzig"},
        {"de", 56, "sechsundfünfzig"},
        {"de", 71, "einundsiebzig"},
        {"de", 99, "neunundneunzig"},
        {"fr", 16, "seize"},
        {"fr", 17, "dix-sept"},
        {"fr", 21, "vingt et un"},
        {"fr", 47, "quarante-sept"},
        {"fr", 61, "soixante et un"},
        {"fr", 70, "soixante-dix"},
        {"fr", 71, "soixante et onze"},
        {"fr", 79, "soixante-dix-neuf"},
        {"fr", 80, "quatre-vingts"},
        {"fr", 81, "quatre-vingt-un"},
        {"fr", 91, "quatre-vingt-onze"},
        {"fr", 99, "quatre-vingt-dix-neuf"},
        {"es", 16, "dieciséis"},
        {"es", 21, "veintiuno"},
        {"es", 22, "veintidós"},
        {"es", 26, "veintiséis"},
        {"es", 30, "treinta"},
        {"es", 47, "cuarenta y siete"},
        {"es", 71, "setenta y uno"},
        {"es", 99, "noventa y nueve"},
        {"it", 17, "diciassette"},
        {"it", 21, "ventuno"},
        {"it", 23, "ventitré"},
        {"it", 28, "ventotto"},
        {"it", 47, "quarantasette"},
        {"it", 71, "settantuno"},
        {"it", 83, "ottantatré"},
        {"it", 98, "novantotto"},
        {"it", 99, "novantanove"},
        {"pt", 16, "dezesseis"},
        {"pt", 19, "dezenove"},
        {"pt", 21, "vinte e um"},
        {"pt", 32, "trinta e dois"},
        {"pt", 47, "quarenta e sete"},
        {"pt", 71, "setenta e um"},
        {"pt", 99, "noventa e nove"},
        {"sr", 14, "četrnaest"},
        {"sr", 21, "dvadeset jedan"},
        {"sr", 47, "četrdeset sedam"},
        {"sr", 60, "šezdeset"},
        {"sr", 71, "sedamdeset jedan"},
        {"sr", 99, "devedeset devet"},
    };
    for (const auto& [language, n, words] : cases)
        EXPECT_EQ(numberInWords(language, n), words) << language << " " << n;
    // Both neighbours of the range 0 to 99 give an empty string.
    for (const char* language : {"en", "de", "fr"}) {
        EXPECT_EQ(numberInWords(language, -1), "");
        EXPECT_EQ(numberInWords(language, 100), "");
    }
    // An unknown language code also gives an empty string, with no fall back to English words.
    EXPECT_EQ(numberInWords("xx", 47), "");
}

// Every table that ships has number words for the whole range the check asks from.
TEST(NumberWords, EveryShippedLanguageHasThem) {
    const auto codes = platform::Language::codesIn(DH_SOURCE_ASSETS);
    // Without this a short or empty list would let the loop pass with little or nothing checked.
    // Seven is the number of languages in the cases above.
    ASSERT_GE(codes.size(), 7u);
    for (const std::string& code : codes)
        for (int n = GateQuestion::kLowest; n <= GateQuestion::kHighest; ++n)
            EXPECT_NE(numberInWords(code, n), "") << code << " " << n;
}

TEST(GateQuestion, AsksInWordsAndTakesOnlyTheNumbersOwnDigits) {
    const std::pair<int, const char*> asked[] = {
        {10, "Type the number ten"},          {19, "Type the number nineteen"},
        {53, "Type the number fifty-three"},  {70, "Type the number seventy"},
        {98, "Type the number ninety-eight"},
    };
    // No language is chosen here, so this also holds English as the default.
    ShippedTexts english;
    for (const auto& [n, text] : asked) EXPECT_EQ(GateQuestion{n}.text(english.language), text) << n;
    ShippedTexts german;
    german.language.choose("de");
    EXPECT_EQ(GateQuestion{47}.text(german.language), "Gib die Zahl siebenundvierzig ein");

    // The digits are compared as typed, not by value: "047" is refused for 47 although it reads as
    // the same number. "4" is what stands after the first key of a right answer, and 0 is refused
    // even with its own digit.
    const std::tuple<int, const char*, bool> typed[] = {
        {47, "47", true}, {47, "74", false}, {47, "4", false},  {47, "047", false},
        {47, "", false},  {10, "10", true},  {10, "01", false}, {0, "0", false},
    };
    for (const auto& [n, digits, right] : typed)
        EXPECT_EQ(GateQuestion{n}.answeredBy(digits), right) << n << " " << digits;
}

// A long run of questions, each after the one before: two-digit numbers, never one a tapper of a single
// key could type (11, 22, ... 99), never the last one again, and in time each of the other 81.
TEST(GateQuestion, NeverAsksARepeatedDigitOrTheLastNumberAgain) {
    // The fixed seed gives the generator the same sequence on each run, so a failure can be
    // repeated.
    std::mt19937 random(12345);
    GateQuestion last;
    std::set<int> numbers;
    // 5000 draws over 81 numbers is about 60 for each, so a number missing at the end points to
    // the picker and not to chance.
    for (int i = 0; i < 5000; ++i) {
        const GateQuestion q = nextGateQuestion(random, last);
        ASSERT_NE(q.number, last.number);
        ASSERT_GE(q.number, 10);
        ASSERT_LE(q.number, 99);
        for (int same : {11, 22, 33, 44, 55, 66, 77, 88, 99}) ASSERT_NE(q.number, same);
        numbers.insert(q.number);
        last = q;
    }
    // 10 to 99 is 90 numbers; taking away the nine with a repeated digit leaves 81.
    EXPECT_EQ(numbers.size(), 81u);
}

}  // namespace
}  // namespace services
