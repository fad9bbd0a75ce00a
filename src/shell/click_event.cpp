/*
 * Keeps click handlers in one list, oldest first: subscribing appends, raising walks from the
 * front, and withdrawing searches from the back to find the newest match.
 */
#include "shell/click_event.hpp"

#include <algorithm>

namespace shell {

void ClickEvent::subscribe(const void* receiver, std::string operation, OnBtnClickEventHandler handler) {
    subscriptions_.push_back({receiver, std::move(operation), std::move(handler)});
}

void ClickEvent::withdraw(const void* receiver, std::string_view operation) {
    const auto equal = [&](const Subscription& s) {
        return s.receiver == receiver && s.operation == operation;
    };
    const auto found = std::find_if(subscriptions_.rbegin(), subscriptions_.rend(), equal);
    // base() of a reverse iterator points one element past its own, so it is advanced once first
    // to erase the match itself.
    if (found != subscriptions_.rend())
        subscriptions_.erase(std::next(found).base());
}

void ClickEvent::withdrawAll(const void* receiver) {
    std::erase_if(subscriptions_, [&](const Subscription& s) { return s.receiver == receiver; });
}

void ClickEvent::raise(platform::GameObject& button) const {
    // A handler may subscribe or withdraw while it runs, which would invalidate iterators into the
    // member list.
    const auto handlers = subscriptions_;
    for (const auto& s : handlers) s.handler(button);
}

}  // namespace shell
