#include "shell/gate_question.hpp"

#include <algorithm>

#include "shell/number_words.hpp"

namespace shell {

namespace {

int between(std::mt19937& random, int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(random);
}

bool asked(int n) {
    return n >= GateQuestion::kLowest && n <= GateQuestion::kHighest;
}

// The wrong answer most like the right one: its digits swapped (21 for 12), else ten more or less.
int lookalike(int n) {
    const int swapped = (n % 10) * 10 + n / 10;
    if (swapped != n && asked(swapped))
        return swapped;
    return asked(n + 10) ? n + 10 : n - 10;
}

}  // namespace

std::string GateQuestion::text() const {
    return "Tap the number " + numberInWords(number);
}

GateQuestion nextGateQuestion(std::mt19937& random, const GateQuestion& last) {
    constexpr int low = GateQuestion::kLowest, high = GateQuestion::kHighest;
    GateQuestion q;
    do {
        q.number = between(random, low, high);
    } while (q.number == last.number);
    const int near = lookalike(q.number);
    int other = 0;
    do {
        other = between(random, low, high);
    } while (other == q.number || other == near);
    do {
        q.right = between(random, 0, 2);
    } while (q.right == last.right);
    // The two wrong answers take the other places in either order.
    const bool swap = between(random, 0, 1) == 1;
    const int wrong[2] = {swap ? other : near, swap ? near : other};
    for (int place = 0, w = 0; place < 3; ++place)
        q.answers[static_cast<std::size_t>(place)] = place == q.right ? q.number : wrong[w++];
    return q;
}

}  // namespace shell
