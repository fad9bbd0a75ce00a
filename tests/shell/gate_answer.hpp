#pragma once

#include <gtest/gtest.h>

#include "platform/world.hpp"
#include "shell/parental_gate.hpp"

namespace shell::testing {

/// Answers the scene's grown-up's check that is up: the right answer, as a grown-up would, or a wrong
/// one, as a small child might; through the operation the answer's button calls.
inline void answerGate(platform::World& world, bool right) {
    ParentalGate* gate = ParentalGate::of(world);
    ASSERT_TRUE(gate && gate->bMenuParentalGate) << "the grown-up's check is not up";
    const int place = right ? ParentalGate::question.right : (ParentalGate::question.right + 1) % 3;
    if (place == 0)
        gate->btnGateAnswer1Click();
    else if (place == 1)
        gate->btnGateAnswer2Click();
    else
        gate->btnGateAnswer3Click();
}

}  // namespace shell::testing
