#pragma once

#include <deque>
#include <mutex>
#include <string>
#include <vector>

namespace platform {

/// A message from the native side: a method of the scene object it is addressed to and its text.
struct NativeMessage {
    std::string method;
    std::string text;
    /// The scene object addressed; the native plug-in speaks to the bridge.
    std::string object = "MorvaneCMS";
};

/// Messages from the native side arrive on its own threads; the engine delivers them between frames on
/// the main thread. post() is the only call that may come from another thread.
class NativeQueue {
  public:
    void post(NativeMessage message) {
        std::lock_guard lock(mutex_);
        queue_.push_back(std::move(message));
    }
    bool empty() {
        std::lock_guard lock(mutex_);
        return queue_.empty();
    }
    std::vector<NativeMessage> takeAll() {
        std::lock_guard lock(mutex_);
        std::vector<NativeMessage> out(std::make_move_iterator(queue_.begin()),
                                       std::make_move_iterator(queue_.end()));
        queue_.clear();
        return out;
    }

  private:
    std::mutex mutex_;
    std::deque<NativeMessage> queue_;
};

}  // namespace platform
