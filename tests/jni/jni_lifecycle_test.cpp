#include <gtest/gtest.h>

#include "java_vm.hpp"
#include "platform/android/jni_support.hpp"
#include "stand_in.hpp"

namespace platform::android::testing {
namespace {

std::string lifecycle(int api) {
    JNIEnv* env = JavaVm::env();
    LocalFrame frame(env, 4);
    jclass c = JavaVm::find("com/morvane/standin/Lifecycle");
    auto text = static_cast<jstring>(
        env->CallStaticObjectMethod(c, env->GetStaticMethodID(c, "run", "(I)Ljava/lang/String;"), api));
    StandIn::failOnException(env);
    return readString(env, text);
}

// The activity's life on the oldest Android the game runs on, the first with the insets controller,
// the first with the back callback, and the newest, each of whose platform classes knows the API level
// it came with: a call above the device's level fails as on the phone.
TEST(JniLifecycle, TheActivityLivesThroughEveryStepOnEachApiLevel) {
    // The cut-out's strip stays out of the game; immersive bars; the back key reaches the game and the
    // activity stays.
    const std::string immersiveFlags = "padding 96 0 0 0\nbars hidden 0x0 behavior 0 flags 0x1706\n";
    const std::string insetsController = "padding 96 0 0 0\nbars hidden 0x207 behavior 2 flags 0x0\n";
    const std::string back = "keys down 4, up 4\nrunning";
    for (const auto& [api, expected] :
         std::vector<std::pair<int, std::string>>{{29, immersiveFlags + back},
                                                  {30, insetsController + back},
                                                  {33, insetsController + back},
                                                  {36, insetsController + back}}) {
        EXPECT_EQ(lifecycle(api), expected) << "API " << api;
    }
}

}  // namespace
}  // namespace platform::android::testing
