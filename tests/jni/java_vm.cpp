/*
 * Starts the one Java VM of the test process and wraps the calls the JNI tests make into it. The
 * VM starts when env() is first called, which the class lookup and string calls do themselves.
 * What the VM prints goes through captureOutput into a shared buffer, which takeWarnings hands
 * over and empties.
 */
#include "java_vm.hpp"

#include <gtest/gtest.h>

#include <cstdarg>
#include <cstdio>
#include <mutex>

namespace platform::android::testing {

namespace {
// Guards output, since the VM may print from threads of its own.
std::mutex outputMutex;
std::string output;

jint JNICALL captureOutput(FILE* stream, const char* format, va_list args) {
    char buffer[2048];
    const int n = std::vsnprintf(buffer, sizeof buffer, format, args);
    {
        std::lock_guard lock(outputMutex);
        output += buffer;
    }
    std::fputs(buffer, stream);
    return n;
}

JNIEnv* start() {
    // A named local because the options keep only a pointer into it, which must stay valid until
    // JNI_CreateJavaVM returns.
    std::string classPath = std::string("-Djava.class.path=") + DH_JNI_CLASSES;
    JavaVMOption options[] = {
        {const_cast<char*>(classPath.c_str()), nullptr},
        {const_cast<char*>("-Xcheck:jni"), nullptr},
        {const_cast<char*>("-Xmx64m"), nullptr},
        {const_cast<char*>("-XX:+UseSerialGC"), nullptr},
        // The VM leaves the process's signals alone, so sanitizers and the test runner keep theirs.
        {const_cast<char*>("-Xrs"), nullptr},
        {const_cast<char*>("vfprintf"), reinterpret_cast<void*>(&captureOutput)},
    };
    JavaVMInitArgs args{};
    args.version = JNI_VERSION_1_8;
    args.nOptions = sizeof options / sizeof options[0];
    args.options = options;
    // An option the VM does not know makes the start fail, so the JNI checks cannot be dropped
    // silently.
    args.ignoreUnrecognized = JNI_FALSE;
    JavaVM* vm = nullptr;
    JNIEnv* env = nullptr;
    if (JNI_CreateJavaVM(&vm, reinterpret_cast<void**>(&env), &args) != JNI_OK)
        return nullptr;
    return env;
}
}  // namespace

JNIEnv* JavaVm::env() {
    // Started once: a failed start is kept as null and reported again at each call, not retried.
    // The JNIEnv is valid only on the thread that made the first call.
    static JNIEnv* env = start();
    if (!env)
        ADD_FAILURE() << "the Java VM did not start";
    return env;
}

std::string JavaVm::takeWarnings() {
    std::lock_guard lock(outputMutex);
    std::string out;
    out.swap(output);
    return out;
}

jclass JavaVm::find(const char* name) {
    jclass c = env()->FindClass(name);
    if (!c) {
        // A failed FindClass leaves an exception pending, and few JNI functions may be called
        // before it is cleared.
        env()->ExceptionDescribe();
        env()->ExceptionClear();
        ADD_FAILURE() << "no class " << name;
    }
    return c;
}

std::string JavaVm::callString(const char* className, const char* method) {
    JNIEnv* e = env();
    LocalFrame frame(e, 8);
    jclass c = find(className);
    jmethodID id = e->GetStaticMethodID(c, method, "()Ljava/lang/String;");
    auto s = static_cast<jstring>(e->CallStaticObjectMethod(c, id));
    // Checked before the result is read, since a throwing method returns no usable string.
    throwIfPending(e, method);
    return readString(e, s);
}

std::string JavaVm::codePoints(const std::string& utf8) {
    JNIEnv* e = env();
    LocalFrame frame(e, 8);
    jclass c = find("com/morvane/standin/Calls");
    jmethodID id = e->GetStaticMethodID(c, "codePoints", "(Ljava/lang/String;)Ljava/lang/String;");
    auto s = static_cast<jstring>(e->CallStaticObjectMethod(c, id, newString(e, utf8)));
    throwIfPending(e, "codePoints");
    return readString(e, s);
}

}  // namespace platform::android::testing
