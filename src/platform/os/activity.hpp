#pragma once

#include <stdexcept>
#include <string>
#include <vector>

namespace platform {

/// A call the native side could not take: no native side, no method of that name and shape, or the
/// method itself failed. The message says which.
class ActivityError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

/// Which native side a run talks to (--native).
enum class NativeKind { desktop, none, record };

/// The native side's activity: methods called by name with text arguments and no result. Answers come
/// back later as messages on the engine's NativeQueue. Main thread only.
class Activity {
  public:
    virtual ~Activity() = default;
    /// Throws ActivityError when the call cannot be made.
    virtual void call(const std::string& method, const std::vector<std::string>& args) = 0;
};

/// No native side on this platform: every call fails.
class NoActivity : public Activity {
  public:
    void call(const std::string& method, const std::vector<std::string>&) override {
        throw ActivityError("no native side for \"" + method + "\"");
    }
};

}  // namespace platform
