#include "services/gate_question.hpp"

#include "services/gate_texts.hpp"
#include "services/number_words.hpp"

namespace services {

std::string GateQuestion::text() const {
    return std::string(gate_texts::kAsk) + " " + numberInWords(number);
}

bool GateQuestion::answeredBy(const std::string& typed) const {
    return number != 0 && typed == std::to_string(number);
}

GateQuestion nextGateQuestion(std::mt19937& random, const GateQuestion& last) {
    std::uniform_int_distribution<int> pick(GateQuestion::kLowest, GateQuestion::kHighest);
    GateQuestion q;
    do {
        q.number = pick(random);
    } while (q.number == last.number || q.number / 10 == q.number % 10);
    return q;
}

}  // namespace services
