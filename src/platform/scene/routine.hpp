#pragma once

#include <coroutine>
#include <utility>

namespace platform {

/// Suspends the routine until at least `seconds` of game time have passed. A wait started in frame F
/// resumes in the first later frame F + k whose game time is at least `seconds` past frame F's
/// (k·dt ≥ seconds within a microsecond): at dt 0.02 a 0.1 s wait started in frame F resumes in F + 5.
struct WaitSeconds {
    double seconds = 0;
};

/// Suspends the routine until the next frame.
struct NextFrame {};

/// A resumable routine: a C++20 coroutine that waits game seconds or one frame. It is started on a
/// behaviour (Behaviour::startRoutine), runs at once up to its first wait, is resumed by the world after
/// the frame's updates, and ends with its owner object.
class Routine {
public:
    struct promise_type {
        enum class Wait { none, frame, seconds };
        Wait wait = Wait::none;
        double seconds = 0;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();

        std::suspend_always await_transform(WaitSeconds w) {
            wait = Wait::seconds;
            seconds = w.seconds;
            return {};
        }
        std::suspend_always await_transform(NextFrame) {
            wait = Wait::frame;
            return {};
        }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { reset(); }

    /// Hands the coroutine over to the scheduler.
    Handle release() { return std::exchange(handle_, {}); }

private:
    explicit Routine(Handle h) : handle_(h) {}
    void reset() {
        if (handle_) {
            handle_.destroy();
            handle_ = {};
        }
    }
    Handle handle_;
};

}  // namespace platform
