#include "shell/gate_question.hpp"

#include <gtest/gtest.h>

#include <set>

#include "shell/number_words.hpp"

namespace shell {
namespace {

TEST(NumberWords, ReadAsAGrownUpReadsThemAloud) {
    const std::pair<int, const char*> cases[] = {
        {0, "zero"},      {7, "seven"},        {11, "eleven"},     {12, "twelve"},
        {19, "nineteen"}, {20, "twenty"},      {21, "twenty-one"}, {47, "forty-seven"},
        {80, "eighty"},   {99, "ninety-nine"}, {-1, ""},           {100, ""},
    };
    for (const auto& [n, words] : cases) EXPECT_EQ(numberInWords(n), words) << n;
}

// A long run of questions, each after the one before: another number each time, its answer never at the
// last one's place, three different two-digit numbers shown, one of the wrong ones much like the right.
TEST(GateQuestion, EachQuestionDiffersFromTheLastAndHidesItsAnswerAmongLookalikes) {
    std::mt19937 random(12345);
    GateQuestion last;
    std::set<int> places, numbers;
    for (int i = 0; i < 3000; ++i) {
        const GateQuestion q = nextGateQuestion(random, last);
        SCOPED_TRACE(q.text());
        EXPECT_NE(q.number, last.number);
        EXPECT_NE(q.right, last.right);
        ASSERT_GE(q.right, 0);
        ASSERT_LE(q.right, 2);
        EXPECT_EQ(q.answers[static_cast<std::size_t>(q.right)], q.number);
        EXPECT_EQ(std::set<int>(q.answers.begin(), q.answers.end()).size(), 3u);
        bool lookalike = false;
        for (int a : q.answers) {
            EXPECT_GE(a, GateQuestion::kLowest);
            EXPECT_LE(a, GateQuestion::kHighest);
            const int swapped = (q.number % 10) * 10 + q.number / 10;
            lookalike |= a != q.number && (a == swapped || a == q.number + 10 || a == q.number - 10);
        }
        EXPECT_TRUE(lookalike);
        EXPECT_EQ(q.text(), "Tap the number " + numberInWords(q.number));
        places.insert(q.right);
        numbers.insert(q.number);
        last = q;
    }
    EXPECT_EQ(places.size(), 3u);
    EXPECT_EQ(numbers.size(), static_cast<std::size_t>(GateQuestion::kHighest - GateQuestion::kLowest + 1));
}

}  // namespace
}  // namespace shell
