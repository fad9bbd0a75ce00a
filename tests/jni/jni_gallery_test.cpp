#include "platform/android/jni_gallery.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "pictures/share.hpp"
#include "platform/activity.hpp"
#include "platform/android/jni_activity.hpp"
#include "services/bridge_fixture.hpp"
#include "stand_in.hpp"

namespace platform::android::testing {
namespace {

// Null stores a Java null, the case of a device that gives no folder. Only the local reference is
// deleted afterwards: the static field keeps the string alive.
void setFolder(const char* folder) {
    JNIEnv* env = JavaVm::env();
    jclass utils = JavaVm::find("com/morvane/androidutils/Utils");
    jstring s = folder ? env->NewStringUTF(folder) : nullptr;
    env->SetStaticObjectField(utils, env->GetStaticFieldID(utils, "folder", "Ljava/lang/String;"), s);
    if (s)
        env->DeleteLocalRef(s);
    env->DeleteLocalRef(utils);
}

TEST(JniGallery, FolderComesFromTheUtilityClassAfterItsContext) {
    StandIn standIn;
    JniGallery gallery(standIn.source());
    setFolder("/storage/emulated/0/Pictures/Doll House");
    EXPECT_EQ(gallery.returnGalleryFolder(), "/storage/emulated/0/Pictures/Doll House");
    EXPECT_EQ(StandIn::take(), "CreateInstance()\nsetContext(StandInActivity)\nreturnGalleryFolder()");
    // Each operation makes its own instance.
    EXPECT_EQ(gallery.returnGalleryFolder(), "/storage/emulated/0/Pictures/Doll House");
    EXPECT_EQ(StandIn::take(), "CreateInstance()\nsetContext(StandInActivity)\nreturnGalleryFolder()");

    // A Java null comes out as an ActivityError, not as an empty path. No Java exception may stay
    // pending, since most JNI calls are not allowed while one is.
    setFolder(nullptr);
    EXPECT_THROW(gallery.returnGalleryFolder(), ActivityError);
    EXPECT_FALSE(JavaVm::env()->ExceptionCheck());
    setFolder("/storage/emulated/0/Pictures/Doll House");
}

TEST(JniGallery, RefreshRunsLaterOnTheUiThreadWithItsOwnPath) {
    StandIn standIn;
    JniGallery gallery(standIn.source());
    standIn.callStatic("holdUi");
    {
        std::string path = "/storage/emulated/0/Pictures/Doll House/room_20240303_140509.png";
        gallery.refreshGallery(path);
        // The string is overwritten at the same length and then destroyed before the task runs, so
        // a task that kept only a reference to it would not show the path expected below.
        path.assign(path.size(), 'x');
    }
    // Returned before the task ran: the user-interface thread is still held.
    EXPECT_EQ(StandIn::take(), "CreateInstance()\nsetContext(StandInActivity)");
    standIn.callStatic("openUi");
    ASSERT_TRUE(standIn.drainUi());
    EXPECT_EQ(StandIn::take(),
              "RefreshGallery(/storage/emulated/0/Pictures/Doll House/room_20240303_140509.png) on ui");
}

}  // namespace
}  // namespace platform::android::testing

namespace platform::android::testing {
namespace {

// The save steps of both share panels, on the JNI side: the gallery folder and the refresh come from
// the utility class, the "Save" advert from the activity.
class JniGallerySaveTest : public services::testing::BridgeFixture {
  protected:
    void SetUp() override {
        BridgeFixture::SetUp();
        engine().setActivity(std::make_unique<JniActivity>(standIn_.source()));
        engine().setGallery(std::make_unique<JniGallery>(standIn_.source()));
        record_ = nullptr;
        capture_ = dir_ / "data" / "CAPTURE" / "room.png";
        gallery_ = dir_ / "Pictures" / "Doll House";
        std::filesystem::create_directories(dir_ / "data" / "CAPTURE");
        std::ofstream(capture_) << "picture";
        std::filesystem::create_directories(gallery_);
        // The fixed clock decides the file name: "/room_" and 2024-03-03 14:05:09 give
        // room_20240303_140509.png.
        engine().clock().set({2024, 3, 3, 14, 5, 9}, engine().time().time());
        // Drops the calls recorded so far, so the tests compare only those of the save.
        StandIn::take();
    }
    // Runs after a failed assertion too, so the next test finds the usual folder whatever happened
    // here.
    void TearDown() override {
        setFolder("/storage/emulated/0/Pictures/Doll House");
        BridgeFixture::TearDown();
    }
    // Each callback adds its word to said_, so one string shows which of them ran and in what
    // order.
    pictures::GallerySave save() {
        return {capture_,
                "/room_",
                {},
                [this] { said_ += "saved "; },
                [this] { said_ += "problem "; },
                [this] { said_ += "hidden "; }};
    }

    StandIn standIn_;
    std::filesystem::path capture_, gallery_;
    std::string said_;
};

TEST_F(JniGallerySaveTest, ThePictureMovesIntoTheFolderJavaGivesAndIsRefreshedThere) {
    setFolder(gallery_.c_str());
    standIn_.callStatic("holdUi");
    pictures::saveToGallery(engine(), save());
    const auto name = gallery_ / "room_20240303_140509.png";
    EXPECT_TRUE(std::filesystem::exists(name));
    EXPECT_FALSE(std::filesystem::exists(capture_));
    EXPECT_EQ(said_, "saved hidden ");
    // The second instance belongs to the refresh: it is made at once on this thread, but its
    // RefreshGallery call waits for the held thread and so is missing here.
    EXPECT_EQ(StandIn::take(),
              "CreateInstance()\nsetContext(StandInActivity)\nreturnGalleryFolder()\n"
              "CreateInstance()\nsetContext(StandInActivity)\nstartAction(Save)");
    standIn_.callStatic("openUi");
    ASSERT_TRUE(standIn_.drainUi());
    EXPECT_EQ(StandIn::take(), "RefreshGallery(" + name.string() + ") on ui");
}

// The device has a gallery: a folder Java cannot give is a failed save, said as one.
TEST_F(JniGallerySaveTest, WithoutAFolderFromJavaNothingMovesAndTheSaveFails) {
    setFolder(nullptr);
    pictures::saveToGallery(engine(), save());
    ASSERT_TRUE(standIn_.drainUi());
    EXPECT_TRUE(std::filesystem::exists(capture_));
    EXPECT_EQ(said_, "problem hidden ");
    EXPECT_TRUE(Log::contains("No gallery folder: returnGalleryFolder gave no folder"));
    EXPECT_FALSE(JavaVm::env()->ExceptionCheck());
    // The refresh is still asked for, with the empty path, and the advert.
    const std::string calls = StandIn::take();
    // Each call is looked for by itself, which leaves their order open.
    EXPECT_NE(calls.find("startAction(Save)"), std::string::npos) << calls;
    EXPECT_NE(calls.find("RefreshGallery() on ui"), std::string::npos) << calls;
}

}  // namespace
}  // namespace platform::android::testing
