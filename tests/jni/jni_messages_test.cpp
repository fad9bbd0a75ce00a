/*
 * Sends messages from Java through the bridge's native method and checks what reaches a
 * NativeQueue. A Java Sender class makes the calls, on this thread or on several at once; the
 * native side puts each message's object, method and text into the queue given to setQueue, and
 * takeAll hands them to the test. The native method must be bound before a message is sent, by
 * registerNatives or by JNI_OnLoad.
 */
#include "platform/android/jni_messages.hpp"

#include <gtest/gtest.h>

#include <map>

#include "stand_in.hpp"

// Declared here so a test can call the entry point itself; C linkage gives it the plain name the
// Java VM looks up.
extern "C" jint JNI_OnLoad(JavaVM* vm, void*);

namespace platform::android::testing {
namespace {

class JniMessagesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        JNIEnv* env = JavaVm::env();
        jclass bridge = JavaVm::find(JniMessages::kBridgeClass);
        ASSERT_TRUE(JniMessages::registerNatives(env, bridge));
        env->DeleteLocalRef(bridge);
        JniMessages::setQueue(&queue_);
    }
    // JniMessages holds a plain pointer to queue_, so it is cleared before the fixture and its
    // queue are destroyed.
    void TearDown() override { JniMessages::setQueue(nullptr); }

    // Sends one message from this thread through Java; the strings are made from UTF-16 directly, so
    // the text's way in does not rest on the game's own conversion.
    void send(const std::u16string& object, const std::u16string& method, const std::u16string& text) {
        JNIEnv* env = JavaVm::env();
        LocalFrame frame(env, 8);
        auto make = [env](const std::u16string& s) {
            // The length is passed along, so a U+0000 inside the text does not end it.
            return env->NewString(reinterpret_cast<const jchar*>(s.data()), static_cast<jsize>(s.size()));
        };
        jclass sender = JavaVm::find("com/morvane/standin/Sender");
        env->CallStaticVoidMethod(
            sender,
            env->GetStaticMethodID(sender, "send",
                                   "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V"),
            make(object), make(method), make(text));
        // A failure here only leaves send; the calling test goes on.
        ASSERT_FALSE(env->ExceptionCheck());
    }

    NativeQueue queue_;
};

TEST_F(JniMessagesTest, MessagesFromManyThreadsAllArriveInOrderPerThread) {
    constexpr int kThreads = 8, kCount = 2000;
    JNIEnv* env = JavaVm::env();
    jclass sender = JavaVm::find("com/morvane/standin/Sender");
    env->CallStaticVoidMethod(sender, env->GetStaticMethodID(sender, "sendFromThreads", "(II)V"), kThreads,
                              kCount);
    ASSERT_FALSE(env->ExceptionCheck());
    env->DeleteLocalRef(sender);

    const auto messages = queue_.takeAll();
    ASSERT_EQ(messages.size(), static_cast<std::size_t>(kThreads * kCount));
    // Threads may interleave, so each method name has its own counter. The name without its first
    // character is the thread's number: thread 3 must send "3:0", then "3:1" and so on.
    std::map<std::string, int> next;
    for (const auto& m : messages) {
        ASSERT_EQ(m.object, "MorvaneCMS");
        const std::string thread = m.method.substr(1);
        EXPECT_EQ(m.text, thread + ":" + std::to_string(next[m.method]++)) << m.method;
    }
    EXPECT_EQ(next.size(), static_cast<std::size_t>(kThreads));
}

TEST_F(JniMessagesTest, TextsWithAccentsEmojiAndNulArriveIntact) {
    using namespace std::string_literals;
    // The s suffix keeps what follows the NUL. The emoji is two UTF-16 units here and four UTF-8
    // bytes on arrival.
    send(u"MorvaneCMS", u"CurrentTime", u"Čaša ž \U0001F600\u0000kraj"s);
    send(u"Drugi", u"BannerAlert", u"");
    const auto messages = queue_.takeAll();
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0].method, "CurrentTime");
    EXPECT_EQ(messages[0].text, "Čaša ž \xF0\x9F\x98\x80\0kraj"s);
    EXPECT_EQ(messages[1].object, "Drugi");
    EXPECT_EQ(messages[1].text, "");
}

TEST_F(JniMessagesTest, WithoutAnEngineMessagesAreDropped) {
    JniMessages::setQueue(nullptr);
    send(u"MorvaneCMS", u"AdDidWait", u"");
    // With the queue back, an empty takeAll shows the message was not held for later.
    JniMessages::setQueue(&queue_);
    EXPECT_TRUE(queue_.takeAll().empty());
}

// As SDL's activity loads the game's library: its entry point binds the bridge's native method.
TEST_F(JniMessagesTest, LoadingTheLibraryBindsTheBridge) {
    JNIEnv* env = JavaVm::env();
    jclass bridge = JavaVm::find(JniMessages::kBridgeClass);
    // SetUp has already bound the method; it is unbound so that only JNI_OnLoad can make the send
    // below work.
    ASSERT_EQ(env->UnregisterNatives(bridge), JNI_OK);
    env->DeleteLocalRef(bridge);
    JavaVM* vm = nullptr;
    ASSERT_EQ(env->GetJavaVM(&vm), JNI_OK);
    EXPECT_EQ(JNI_OnLoad(vm, nullptr), JNI_VERSION_1_6);
    send(u"MorvaneCMS", u"CMSReady", u"");
    const auto messages = queue_.takeAll();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].method, "CMSReady");
}

}  // namespace
}  // namespace platform::android::testing
