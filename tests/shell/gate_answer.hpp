#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/scene/world.hpp"
#include "services/parental_gate.hpp"

namespace shell::testing {

/// Answers the scene's grown-up's check that is up: the right number, as a grown-up would, or a wrong
/// one, as a small child might; through the operations the keys call.
inline void answerGate(platform::World& world, bool right) {
    services::ParentalGate* gate = services::ParentalGate::of(world);
    ASSERT_TRUE(gate && gate->bMenuParentalGate) << "the grown-up's check is not up";
    const int asked = services::ParentalGate::question.number;
    const int number = right ? asked : (asked == 98 ? 97 : asked + 1);
    for (char digit : std::to_string(number)) gate->btnGateKeyClick(digit - '0');
}

}  // namespace shell::testing
