/*
 * Queues notifications from other threads under a mutex and numbers them, so that a pausing thread
 * can sleep until the count of steps run reaches its own number.
 */
#include "platform/threads/pause_hand_off.hpp"

namespace platform {

PauseHandOff::PauseHandOff(std::function<void(bool)> run, std::chrono::milliseconds wait)
    : run_(std::move(run)), wait_(wait), mainThread_(std::this_thread::get_id()) {}

bool PauseHandOff::notify(bool paused) {
    if (std::this_thread::get_id() == mainThread_) {
        // Whatever was handed over earlier comes first.
        runPending();
        run_(paused);
        return true;
    }
    std::unique_lock lock(mutex_);
    pending_.push_back(paused);
    // With two handed over before, this is number 3, and its waiter is released once ran_ reaches
    // 3.
    const std::uint64_t ticket = ++handed_;
    if (!paused)
        return false;
    return done_.wait_for(lock, wait_, [&] { return ran_ >= ticket; });
}

void PauseHandOff::runPending() {
    std::unique_lock lock(mutex_);
    while (!pending_.empty()) {
        const bool paused = pending_.front();
        pending_.pop_front();
        // The step runs without the lock, so other threads can hand over more meanwhile; the loop
        // picks those up too.
        lock.unlock();
        run_(paused);
        lock.lock();
        ++ran_;
        done_.notify_all();
    }
}

}  // namespace platform
