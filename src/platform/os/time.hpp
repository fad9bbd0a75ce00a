#pragma once

#include <cstdint>

namespace platform {

/// Game time as the frame loop hands it out. Game code reads time only from here, so a fixed-step
/// headless run is exact.
class Time {
public:
    /// Duration in seconds of the previous frame, used by this frame's updates.
    float deltaTime() const { return deltaTime_; }
    /// Seconds of game time up to and including this frame.
    double time() const { return time_; }
    /// Number of the current frame; the first frame is 1.
    std::uint64_t frameCount() const { return frame_; }

    /// Starts the next frame, `dt` seconds after the previous one.
    void advance(float dt) {
        deltaTime_ = dt;
        time_ += dt;
        ++frame_;
    }
    /// Game time that passes between two frames with nothing moving in it: no frame steps by it.
    void pass(double seconds) { time_ += seconds; }

private:
    float deltaTime_ = 0;
    double time_ = 0;
    std::uint64_t frame_ = 0;
};

}  // namespace platform
