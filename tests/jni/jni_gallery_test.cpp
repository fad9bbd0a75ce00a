#include "platform/android/jni_gallery.hpp"

#include <gtest/gtest.h>

#include "platform/activity.hpp"
#include "stand_in.hpp"

namespace platform::android::testing {
namespace {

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
