#pragma once

#include <jni.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/android/jni_support.hpp"
#include "platform/os/activity.hpp"

namespace platform::android {

/// The native side on Android: each call runs the activity's Java method of that name taking that many
/// strings and returning nothing; text() asks it for a string. Method ids are looked up once per activity
/// class and kept; a missing method or an exception thrown by it is cleared and thrown as ActivityError, so
/// the bridge reports the call as failed. Each call makes its references in a local frame of its own, so none
/// outlive it. Main thread only.
class JniActivity : public Activity {
  public:
    explicit JniActivity(JniSource source) : source_(std::move(source)) {}

    void call(const std::string& method, const std::vector<std::string>& args) override;
    /// What the activity's Java method `method`, taking nothing and returning a String, answers ("" for
    /// null). ActivityError as for call.
    std::string text(const std::string& method);

  private:
    /// The id of the method of that name and Java signature on `activityClass`, or nullptr (remembered)
    /// when the activity has none.
    jmethodID methodId(JNIEnv* env, jclass activityClass, const std::string& method,
                       const std::string& signature);

    JniSource source_;
    GlobalRef class_;  // the class the ids below belong to
    std::map<std::pair<std::string, std::string>, jmethodID> ids_;
};

}  // namespace platform::android
