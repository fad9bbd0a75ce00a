#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class GameObject;
}

namespace shell {

/// The handler type of the sprite buttons' click event: takes the clicked button's scene object.
using OnBtnClickEventHandler = std::function<void(platform::GameObject& _button)>;

/// A multicast event of sprite-button clicks. A subscription is identified by its receiving object and
/// the name of its operation: withdrawing removes the most recent equal subscription, and subscribing the
/// same pair twice makes it run twice. Main thread only.
class ClickEvent {
  public:
    void subscribe(const void* receiver, std::string operation, OnBtnClickEventHandler handler);
    /// Removes the most recent subscription of `receiver` and `operation`; none equal: nothing.
    void withdraw(const void* receiver, std::string_view operation);
    /// Removes every subscription of `receiver` (an object going away).
    void withdrawAll(const void* receiver);
    bool empty() const { return subscriptions_.empty(); }
    std::size_t size() const { return subscriptions_.size(); }
    /// Runs the handlers in subscription order. The set is the one at the moment of raising: handlers
    /// withdrawn or added meanwhile do not change this raise.
    void raise(platform::GameObject& button) const;

  private:
    struct Subscription {
        const void* receiver;
        std::string operation;
        OnBtnClickEventHandler handler;
    };
    std::vector<Subscription> subscriptions_;
};

}  // namespace shell
