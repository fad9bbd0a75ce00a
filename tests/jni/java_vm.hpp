#pragma once

#include <jni.h>

#include <string>

#include "platform/android/jni_support.hpp"

namespace platform::android::testing {

/// The test process's Java VM (a process can start only one), started on first use with the stand-in
/// classes on its class path and JNI checking on.
class JavaVm {
  public:
    /// The calling thread's JNIEnv (the main thread is attached when the VM starts).
    static JNIEnv* env();
    /// What the VM has written about misuse of JNI (its -Xcheck:jni warnings) since the last call.
    static std::string takeWarnings();
    /// A class of the stand-ins by its JNI name ("com/morvane/standin/Calls"); fails the test if missing.
    static jclass find(const char* name);
    /// Calls a static String method without arguments and returns its text.
    static std::string callString(const char* className, const char* method);
    /// The Java text's code points as the stand-ins write them ("43 1f600").
    static std::string codePoints(const std::string& utf8);
};

}  // namespace platform::android::testing
