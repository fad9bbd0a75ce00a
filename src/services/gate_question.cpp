/*
 * Draws a two-digit number, puts it into words and compares the typed digits with it.
 */
#include "services/gate_question.hpp"

#include "platform/scene/language.hpp"
#include "services/gate_texts.hpp"
#include "services/number_words.hpp"

namespace services {

std::string GateQuestion::text(const platform::Language& language) const {
    return language.text(gate_texts::kAsk, {{"number", numberInWords(language.code(), number)}});
}

bool GateQuestion::answeredBy(const std::string& typed) const {
    // 0 means no question yet, so no input matches.
    return number != 0 && typed == std::to_string(number);
}

GateQuestion nextGateQuestion(std::mt19937& random, const GateQuestion& last) {
    std::uniform_int_distribution<int> pick(GateQuestion::kLowest, GateQuestion::kHighest);
    GateQuestion q;
    // Draws again for 44 (44 / 10 = 4 and 44 % 10 = 4) or the last number.
    do {
        q.number = pick(random);
    } while (q.number == last.number || q.number / 10 == q.number % 10);
    return q;
}

}  // namespace services
