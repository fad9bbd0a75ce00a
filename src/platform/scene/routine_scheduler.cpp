/*
 * Drives coroutines from wait to wait. start() runs one to its first suspension and stores it as
 * an entry unless it has already finished; resumeDue() continues those whose wait is over and
 * counts their next wait from the current frame and time. The scheduler owns the handles it takes
 * over and must destroy each once. running_ marks the coroutine being executed, and an entry with
 * an empty handle is dead and waits for compact() to erase it.
 */
#include "platform/scene/routine_scheduler.hpp"

#include <algorithm>
#include <exception>
#include <limits>

#include "platform/os/log.hpp"
#include "platform/scene/game_object.hpp"

namespace platform {

namespace {
// Frame times are sums of float durations: allow for their rounding so that five frames of 0.02 s
// complete a 0.1 s wait.
constexpr double kWaitTolerance = 1e-6;

bool isDue(const Routine::promise_type& p, std::uint64_t startFrame, double startTime, std::uint64_t frame,
           double time) {
    // Even a wait of 0 seconds lasts until a later frame, so a routine that loops over such waits
    // cannot hold up the frame.
    if (frame <= startFrame)
        return false;
    switch (p.wait) {
        case Routine::promise_type::Wait::none:
        case Routine::promise_type::Wait::frame:
            return true;
        case Routine::promise_type::Wait::seconds:
            // For a 0.1 s wait begun at 1.0, a time of 1.0999995 already counts as due.
            return time - startTime >= p.seconds - kWaitTolerance;
    }
    return true;
}
}  // namespace

// Runs while the exception is being handled, so the bare throw raises it again to learn its type.
// Nothing leaves this method: the coroutine goes on to its final suspension and the scheduler then
// disposes of it like a finished one.
void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        Log::info(std::string("Routine ended by an error: ") + e.what());
    } catch (...) {
        Log::info("Routine ended by an unknown error");
    }
}

RoutineScheduler::~RoutineScheduler() {
    clear();
}

void RoutineScheduler::start(ObjectHandle owner, const Behaviour* behaviour, Routine routine,
                             std::uint64_t frame, double time) {
    Routine::Handle h = routine.release();
    if (!h)
        return;
    // A running routine may start another, so the outer handle is put back afterwards; stop()
    // relies on it to recognise the routine it must not destroy.
    Routine::Handle outer = running_;
    running_ = h;
    h.resume();
    running_ = outer;
    // The final suspension keeps a finished coroutine's frame allocated, so it has to be destroyed
    // by hand.
    if (h.done()) {
        h.destroy();
        return;
    }
    entries_.push_back({owner, behaviour, h, frame, time});
}

bool RoutineScheduler::resumeDue(std::uint64_t frame, double time) {
    // Fixed before the loop: routines started by a resumed one are appended behind this count and
    // left for a later frame.
    const std::size_t count = entries_.size();
    bool resumed = false;
    for (std::size_t i = 0; i < count; ++i) {
        // A copy, because a start() inside the routine may reallocate the vector and leave a
        // reference dangling.
        Entry e = entries_[i];
        if (!e.handle)
            continue;
        if (!e.owner) {
            entries_[i].handle = {};
            e.handle.destroy();
            continue;
        }
        if (!isDue(e.handle.promise(), e.startFrame, e.startTime, frame, time))
            continue;
        running_ = e.handle;
        resumed = true;
        e.handle.resume();
        running_ = {};
        // The entry may have been stopped from inside the routine; the vector may have grown.
        if (!entries_[i].handle) {
            // stop() emptied the entry but left the running coroutine alone; the copy still has
            // its handle.
            e.handle.destroy();
        } else if (e.handle.done()) {
            entries_[i].handle = {};
            e.handle.destroy();
        } else {
            entries_[i].startFrame = frame;
            entries_[i].startTime = time;
        }
    }
    compact();
    return resumed;
}

double RoutineScheduler::secondsUntilDue(double time) const {
    double soonest = std::numeric_limits<double>::infinity();
    for (const Entry& e : entries_) {
        if (!e.handle)
            continue;
        const auto& p = e.handle.promise();
        if (p.wait != Routine::promise_type::Wait::seconds)
            return 0;
        // Uses the same tolerance as isDue(), so that both agree on when a wait is over. A 0.5 s
        // wait begun at 2.0 has about 0.3 s left at 2.2; an overdue one counts as 0.
        soonest = std::min(soonest, std::max(0.0, e.startTime + p.seconds - kWaitTolerance - time));
    }
    return soonest;
}

void RoutineScheduler::stop(const Behaviour* behaviour) {
    for (auto& e : entries_) {
        if (e.behaviour != behaviour || !e.handle)
            continue;
        // A routine cannot be destroyed while it runs: it is dropped once it suspends.
        if (e.handle != running_)
            e.handle.destroy();
        e.handle = {};
    }
    // While a routine runs, resumeDue() is addressing entries by index, so erasing has to wait
    // until its loop is done.
    if (!running_)
        compact();
}

void RoutineScheduler::dropOrphans() {
    for (auto& e : entries_) {
        if (e.handle && !e.owner && e.handle != running_) {
            e.handle.destroy();
            e.handle = {};
        }
    }
    compact();
}

// Expects no routine to be running, since a coroutine may be destroyed only while suspended.
void RoutineScheduler::clear() {
    for (auto& e : entries_)
        if (e.handle)
            e.handle.destroy();
    entries_.clear();
}

void RoutineScheduler::compact() {
    std::erase_if(entries_, [](const Entry& e) { return !e.handle; });
}

}  // namespace platform
