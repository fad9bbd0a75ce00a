// A virtual X server of the benchmark's own, so the game can be timed in a real window (SDL's OpenGL
// renderer on Mesa) on a machine without a screen.
#pragma once

#include <sys/types.h>

#include <memory>
#include <string>
#include <utility>

namespace bench {

class Xvfb {
  public:
    /// Whether an Xvfb can be started here at all (it is on the PATH).
    static bool installed();
    /// Starts Xvfb with one screen of `width` x `height` on the first free display of DH_BENCH_DISPLAYS
    /// ("FIRST-LAST", 100-199 unless set) and waits until it takes connections; nullptr when none starts.
    static std::unique_ptr<Xvfb> start(int width, int height);
    /// The one server of this process, started when first asked for and ended at exit; nullptr when it
    /// cannot be started.
    static const Xvfb* shared();
    /// Ends the server by its process id.
    ~Xvfb();
    Xvfb(const Xvfb&) = delete;
    Xvfb& operator=(const Xvfb&) = delete;

    /// The value for DISPLAY, ":N".
    const std::string& display() const { return display_; }

  private:
    Xvfb(pid_t pid, std::string display) : pid_(pid), display_(std::move(display)) {}
    pid_t pid_;
    std::string display_;
};

}  // namespace bench
