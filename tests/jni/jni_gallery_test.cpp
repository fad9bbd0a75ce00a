#include "platform/android/jni_gallery.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string_view>
#include <thread>

#include "pictures/share.hpp"
#include "platform/android/jni_activity.hpp"
#include "platform/os/activity.hpp"
#include "platform/os/log.hpp"
#include "platform/scene/game_object.hpp"
#include "platform/scene/world.hpp"
#include "services/bridge_fixture.hpp"
#include "stand_in.hpp"

namespace platform::android::testing {
namespace {

/// The stand-in Android the real Utils runs on: the app's cache folder, the device's API level, and the
/// media provider that all contexts share.
struct Device {
    static void setCacheDir(const std::filesystem::path& folder) {
        JNIEnv* env = JavaVm::env();
        jclass context = JavaVm::find("android/content/Context");
        jclass fileClass = env->FindClass("java/io/File");
        jstring path = env->NewStringUTF(folder.c_str());
        jobject file =
            env->NewObject(fileClass, env->GetMethodID(fileClass, "<init>", "(Ljava/lang/String;)V"), path);
        env->SetStaticObjectField(context, env->GetStaticFieldID(context, "cacheDir", "Ljava/io/File;"),
                                  file);
        StandIn::failOnException(env);
        for (jobject local : {static_cast<jobject>(context), static_cast<jobject>(fileClass),
                              static_cast<jobject>(path), file})
            env->DeleteLocalRef(local);
    }
    static void setApiLevel(int level) {
        JNIEnv* env = JavaVm::env();
        jclass version = JavaVm::find("android/os/Build$VERSION");
        env->SetStaticIntField(version, env->GetStaticFieldID(version, "SDK_INT", "I"), level);
        env->DeleteLocalRef(version);
    }
    /// Calls the provider's method `name` of `signature`; a String result comes back as text.
    static std::string provider(const char* name, const char* signature = "()Ljava/lang/String;") {
        JNIEnv* env = JavaVm::env();
        jclass context = JavaVm::find("android/content/Context");
        jobject resolver = env->GetStaticObjectField(
            context, env->GetStaticFieldID(context, "resolver", "Landroid/content/ContentResolver;"));
        jclass cls = env->GetObjectClass(resolver);
        jmethodID method = env->GetMethodID(cls, name, signature);
        std::string out;
        if (std::string(signature).ends_with("String;")) {
            auto text = static_cast<jstring>(env->CallObjectMethod(resolver, method));
            StandIn::failOnException(env);
            out = text ? readString(env, text) : "";
            env->DeleteLocalRef(text);
        } else if (std::string(signature).ends_with("I")) {
            out = std::to_string(env->CallIntMethod(resolver, method));
        } else {
            env->CallVoidMethod(resolver, method);
        }
        StandIn::failOnException(env);
        for (jobject local : {static_cast<jobject>(context), resolver, static_cast<jobject>(cls)})
            env->DeleteLocalRef(local);
        return out;
    }
    static void failAt(const char* call) {
        JNIEnv* env = JavaVm::env();
        jclass context = JavaVm::find("android/content/Context");
        jobject resolver = env->GetStaticObjectField(
            context, env->GetStaticFieldID(context, "resolver", "Landroid/content/ContentResolver;"));
        jclass cls = env->GetObjectClass(resolver);
        jstring text = env->NewStringUTF(call);
        env->SetObjectField(resolver, env->GetFieldID(cls, "failing", "Ljava/lang/String;"), text);
        for (jobject local :
             {static_cast<jobject>(context), resolver, static_cast<jobject>(cls), static_cast<jobject>(text)})
            env->DeleteLocalRef(local);
    }
};

bool logMentions(std::string_view part) {
    for (const auto& line : platform::Log::lines())
        if (line.find(part) != std::string::npos)
            return true;
    return false;
}

std::string readAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

TEST(JniGallery, TheFolderIsOneOfTheAppsOwn) {
    StandIn standIn;
    JniGallery gallery(standIn.source());
    const auto cache =
        std::filesystem::temp_directory_path() / ("dollhouse-jni-cache-" + std::to_string(::getpid()));
    Device::setCacheDir(cache);
    EXPECT_EQ(gallery.returnGalleryFolder(), (cache / "gallery").string());
    EXPECT_TRUE(std::filesystem::is_directory(cache / "gallery"));
    std::filesystem::remove_all(cache);
}

// The save steps of both share panels on the device, at the lowest API level the game runs on and at the
// newest: the picture moves into the app's folder from Utils, the real Utils hands it to the stand-in
// media provider through the real JNI code, and the screen hears how that went in a later frame.
class JniGallerySaveTest : public services::testing::BridgeFixture,
                           public ::testing::WithParamInterface<int> {
  protected:
    void SetUp() override {
        BridgeFixture::SetUp();
        engine().setActivity(std::make_unique<JniActivity>(standIn_.source()));
        engine().setGallery(std::make_unique<JniGallery>(standIn_.source()));
        record_ = nullptr;
        capture_ = dir_ / "data" / "CAPTURE" / "room.png";
        staging_ = dir_ / "cache" / "gallery";
        std::filesystem::create_directories(dir_ / "data" / "CAPTURE");
        std::ofstream(capture_) << "picture";
        Device::setCacheDir(dir_ / "cache");
        Device::setApiLevel(GetParam());
        Device::provider("reset", "()V");
        engine().clock().set({2024, 3, 3, 14, 5, 9}, engine().time().time());
        StandIn::take();
    }
    void TearDown() override {
        standIn_.callStatic("openUi");
        standIn_.drainUi();
        Device::provider("reset", "()V");
        Device::setApiLevel(35);
        BridgeFixture::TearDown();
    }
    pictures::GallerySave save() {
        return {capture_,
                "/room_",
                owner_,
                {},
                [this] { said_ += "saved "; },
                [this] { said_ += "problem "; },
                [this] { said_ += "hidden "; }};
    }
    /// Runs frames until the screen has heard `said`, as the device's worker ends the save meanwhile.
    bool hears(const std::string& said) {
        for (int i = 0; i < 500 && said_ != said; ++i) {
            frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return said_ == said;
    }

    StandIn standIn_;
    platform::ObjectHandle owner_;
    std::filesystem::path capture_, staging_;
    std::string said_;
};

TEST_P(JniGallerySaveTest, ThePictureIsSaidSavedOnlyOnceTheGalleryShowsItWhole) {
    standIn_.callStatic("holdUi");
    pictures::saveToGallery(engine(), save());
    EXPECT_FALSE(std::filesystem::exists(capture_));
    EXPECT_EQ(readAll(staging_ / "room_20240303_140509.png"), "picture");
    // A second picture in the same second, while the first is still on its way: a free name.
    std::ofstream(capture_) << "second";
    pictures::saveToGallery(engine(), save());
    EXPECT_EQ(readAll(staging_ / "room_20240303_140509_2.png"), "second");
    const std::string calls = StandIn::take();
    EXPECT_NE(calls.find("startAction(Save)"), std::string::npos) << calls;

    frames(3);
    EXPECT_EQ(said_, "hidden hidden ");
    EXPECT_EQ(Device::provider("shown"), "");
    standIn_.callStatic("openUi");
    ASSERT_TRUE(hears("hidden hidden saved saved "));
    EXPECT_EQ(Device::provider("shown"),
              "Pictures/Doll House/room_20240303_140509.png=picture\n"
              "Pictures/Doll House/room_20240303_140509_2.png=second");
    EXPECT_TRUE(std::filesystem::is_empty(staging_));
    EXPECT_FALSE(JavaVm::env()->ExceptionCheck());
}

// Whatever the provider refuses: the problem message with the failure in the log, no entry left, and
// the picture back where it was taken.
TEST_P(JniGallerySaveTest, AFailedEntryIsAProblemAndLeavesNothingHalfMade) {
    for (const char* failing : {"insert", "write", "update"}) {
        SCOPED_TRACE(failing);
        said_.clear();
        platform::Log::clear();
        Device::failAt(failing);
        pictures::saveToGallery(engine(), save());
        ASSERT_TRUE(hears("hidden problem "));
        EXPECT_TRUE(logMentions("cannot put room_20240303_140509.png into the gallery: "));
        EXPECT_EQ(Device::provider("entries", "()I"), "0");
        EXPECT_EQ(readAll(capture_), "picture");
        EXPECT_TRUE(std::filesystem::is_empty(staging_));
    }
}

TEST_P(JniGallerySaveTest, AFolderThatCannotBeHadFailsAtOnceAndTheCaptureStays) {
    std::ofstream(dir_ / "cache") << "a file where the folder would be";
    pictures::saveToGallery(engine(), save());
    EXPECT_EQ(said_, "problem hidden ");
    EXPECT_EQ(readAll(capture_), "picture");
    EXPECT_NE(StandIn::take().find("startAction(Save)"), std::string::npos);
    frames(2);
    EXPECT_EQ(said_, "problem hidden ");
}

// The player left the screen before the gallery answered: the outcome is logged, no message shown; and
// a run that ended mid-save leaves nothing for the next one.
TEST_P(JniGallerySaveTest, AnAnswerForAScreenThatIsGoneOnlyReachesTheLog) {
    std::filesystem::create_directories(staging_);
    std::ofstream(staging_ / "room_20240101_000000.png") << "a dead run's";
    platform::GameObject& screen = engine().world().createObject("screen");
    owner_ = screen.handle();
    Device::failAt("insert");
    standIn_.callStatic("holdUi");
    pictures::saveToGallery(engine(), save());
    EXPECT_FALSE(std::filesystem::exists(staging_ / "room_20240101_000000.png"));
    engine().world().destroy(screen);
    frames(1);
    standIn_.callStatic("openUi");
    for (int i = 0; i < 500 && !logMentions("cannot put room_20240303_140509.png"); ++i) {
        frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_TRUE(logMentions("cannot put room_20240303_140509.png"));
    EXPECT_EQ(said_, "hidden ");
}

INSTANTIATE_TEST_SUITE_P(ApiLevels, JniGallerySaveTest, ::testing::Values(29, 36),
                         [](const auto& info) { return "api" + std::to_string(info.param); });

}  // namespace
}  // namespace platform::android::testing
