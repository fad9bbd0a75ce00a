#include "platform/android/jni_activity.hpp"

namespace platform::android {

namespace {
// The Java signature of a method taking `arity` strings and returning nothing.
std::string signature(std::size_t arity) {
    std::string s = "(";
    for (std::size_t i = 0; i < arity; ++i) s += "Ljava/lang/String;";
    return s + ")V";
}

// Room for the activity, its class, one string per argument and what describing an exception needs.
constexpr int kFrameBase = 8;
}  // namespace

jmethodID JniActivity::methodId(JNIEnv* env, jclass activityClass, const std::string& method,
                                const std::string& signature) {
    if (!class_ || !env->IsSameObject(class_.get(), activityClass)) {
        // A first call, or the activity was recreated from another class: ids belong to their class.
        class_ = GlobalRef(env, activityClass);
        ids_.clear();
    }
    const auto key = std::make_pair(method, signature);
    if (auto it = ids_.find(key); it != ids_.end())
        return it->second;
    jmethodID id = env->GetMethodID(activityClass, method.c_str(), signature.c_str());
    // A missing method raises NoSuchMethodError; the miss is kept like a hit.
    if (env->ExceptionCheck())
        env->ExceptionClear();
    ids_.emplace(key, id);
    return id;
}

void JniActivity::call(const std::string& method, const std::vector<std::string>& args) {
    JNIEnv* env = source_.requireEnv(method);
    LocalFrame frame(env, kFrameBase + static_cast<int>(args.size()));
    jobject activity = source_.requireActivity(env, method);
    jclass activityClass = env->GetObjectClass(activity);
    jmethodID id = methodId(env, activityClass, method, signature(args.size()));
    if (!id)
        throw ActivityError("the activity has no method " + method + " taking " +
                            std::to_string(args.size()) + " strings");
    std::vector<jvalue> values(args.size());
    for (std::size_t i = 0; i < args.size(); ++i) values[i].l = newString(env, args[i]);
    env->CallVoidMethodA(activity, id, values.data());
    throwIfPending(env, method);
}

std::string JniActivity::text(const std::string& method) {
    JNIEnv* env = source_.requireEnv(method);
    LocalFrame frame(env, kFrameBase);
    jobject activity = source_.requireActivity(env, method);
    jmethodID id = methodId(env, env->GetObjectClass(activity), method, "()Ljava/lang/String;");
    if (!id)
        throw ActivityError("the activity has no method " + method + " answering a string");
    auto answer = static_cast<jstring>(env->CallObjectMethod(activity, id));
    throwIfPending(env, method);
    return readString(env, answer);
}

}  // namespace platform::android
