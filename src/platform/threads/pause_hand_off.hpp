#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace platform {

/// Brings the application's pause and resume notifications onto the game's main thread. The system may
/// send them on a thread of its own (on Android, Java's user-interface thread through SDL's event filter)
/// while the main thread is in the middle of a frame; the game's pause step (room file, thumbnail) must
/// not run beside it. A notification on the main thread runs at once. From another thread it is handed
/// over, and for a pause that thread waits until the main thread has run it, since the system may freeze
/// the process once the notification returns. The wait is bounded: when the main thread cannot come in
/// time (held up by the system itself), the notification returns and the step still runs on the main
/// thread, first thing in its next frame. A resume never waits: the main thread may be blocked until the
/// notification has returned.
class PauseHandOff {
  public:
    /// Long enough for a room file and a thumbnail; well short of the time after which Android reports the
    /// application as not responding.
    static constexpr std::chrono::milliseconds kPauseWait{2000};

    /// `run` is the engine's pause step. The calling thread is the main thread.
    explicit PauseHandOff(std::function<void(bool paused)> run, std::chrono::milliseconds wait = kPauseWait);

    /// Any thread. True when the step has run before this returns.
    bool notify(bool paused);
    /// Main thread, between frames: runs the notifications handed over, in the order they came.
    void runPending();

  private:
    std::function<void(bool)> run_;
    std::chrono::milliseconds wait_;
    std::thread::id mainThread_;
    std::mutex mutex_;
    std::condition_variable done_;
    std::deque<bool> pending_;
    std::uint64_t handed_ = 0;  // notifications handed over so far
    std::uint64_t ran_ = 0;     // of those, how many the main thread has run
};

}  // namespace platform
