#pragma once

#include <string>
#include <vector>

#include "platform/os/activity.hpp"

namespace platform {

/// One call made on the native side.
struct ActivityCall {
    std::string method;
    std::vector<std::string> args;
    friend bool operator==(const ActivityCall&, const ActivityCall&) = default;
};

/// The native side of tests (--native record): every call succeeds, is kept, and is written to the log
/// as one line, `native call METHOD("arg", ...)` with each argument quoted, so scripts can expect it.
class RecordActivity : public Activity {
  public:
    void call(const std::string& method, const std::vector<std::string>& args) override;
    const std::vector<ActivityCall>& calls() const { return calls_; }
    /// The log line of a call.
    static std::string describe(const ActivityCall& call);

  private:
    std::vector<ActivityCall> calls_;
};

}  // namespace platform
