#pragma once

#include <cstdint>
#include <vector>

#include "platform/scene/object_handle.hpp"
#include "platform/scene/routine.hpp"

namespace platform {

class Behaviour;

/// Runs the routines of one world. Every routine has an owner object and ends with it.
class RoutineScheduler {
  public:
    RoutineScheduler() = default;
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;
    ~RoutineScheduler();

    /// Runs `routine` at once up to its first wait, then keeps it until it is due.
    void start(ObjectHandle owner, const Behaviour* behaviour, Routine routine, std::uint64_t frame,
               double time);
    /// Resumes every routine whose wait is over in this frame. Routines started meanwhile wait for a
    /// later frame. Whether any resumed.
    bool resumeDue(std::uint64_t frame, double time);
    /// Ends the routines started by `behaviour`.
    void stop(const Behaviour* behaviour);
    /// Ends routines whose owner object is gone.
    void dropOrphans();
    /// Ends every routine.
    void clear();
    std::size_t size() const { return entries_.size(); }
    /// Game seconds from `time` until the first routine is due: 0 when one waits for the next frame,
    /// infinity when none waits.
    double secondsUntilDue(double time) const;

  private:
    struct Entry {
        ObjectHandle owner;
        const Behaviour* behaviour = nullptr;
        Routine::Handle handle;
        std::uint64_t startFrame = 0;
        double startTime = 0;
    };
    void compact();

    std::vector<Entry> entries_;
    Routine::Handle running_;
};

}  // namespace platform
