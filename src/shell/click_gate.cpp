/*
 * Keeps the holders' names in a list without duplicates: taking looks the name up first, so one
 * release fully ends a hold.
 */
#include "shell/click_gate.hpp"

#include <algorithm>

namespace shell {

void ClickGate::take(std::string_view owner) {
    if (!heldBy(owner))
        owners_.emplace_back(owner);
}

void ClickGate::release(std::string_view owner) {
    std::erase(owners_, owner);
}

bool ClickGate::heldBy(std::string_view owner) const {
    return std::ranges::find(owners_, owner) != owners_.end();
}

}  // namespace shell
