#include "services/gate_question.hpp"

#include <gtest/gtest.h>

#include <set>

#include "services/number_words.hpp"

namespace services {
namespace {

TEST(NumberWords, ReadAsAGrownUpReadsThemAloud) {
    const std::pair<int, const char*> cases[] = {
        {0, "zero"},      {7, "seven"},        {11, "eleven"},     {12, "twelve"},
        {19, "nineteen"}, {20, "twenty"},      {21, "twenty-one"}, {47, "forty-seven"},
        {80, "eighty"},   {99, "ninety-nine"}, {-1, ""},           {100, ""},
    };
    for (const auto& [n, words] : cases) EXPECT_EQ(numberInWords(n), words) << n;
}

TEST(GateQuestion, AsksInWordsAndTakesOnlyTheNumbersOwnDigits) {
    const std::pair<int, const char*> asked[] = {
        {10, "Type the number ten"},          {19, "Type the number nineteen"},
        {53, "Type the number fifty-three"},  {70, "Type the number seventy"},
        {98, "Type the number ninety-eight"},
    };
    for (const auto& [n, text] : asked) EXPECT_EQ(GateQuestion{n}.text(), text) << n;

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
    std::mt19937 random(12345);
    GateQuestion last;
    std::set<int> numbers;
    for (int i = 0; i < 5000; ++i) {
        const GateQuestion q = nextGateQuestion(random, last);
        ASSERT_NE(q.number, last.number);
        ASSERT_GE(q.number, 10);
        ASSERT_LE(q.number, 99);
        for (int same : {11, 22, 33, 44, 55, 66, 77, 88, 99}) ASSERT_NE(q.number, same);
        numbers.insert(q.number);
        last = q;
    }
    EXPECT_EQ(numbers.size(), 81u);
}

}  // namespace
}  // namespace services
