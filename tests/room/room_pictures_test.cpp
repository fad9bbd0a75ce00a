// The room screen's pictures: the thumbnail on leaving and on pausing, the share picture and its panel,
// saving it to the gallery.
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>

#include "igra_fixture.hpp"
#include "pictures/capture_cam.hpp"
#include "platform/files/gallery.hpp"
#include "platform/images/png_codec.hpp"
#include "platform/scene/camera.hpp"
#include "platform/ui/image_widget.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text_widget.hpp"
#include "services/run_state.hpp"
#include "shell/gate_answer.hpp"
#include "shell/screen_shapes.hpp"

namespace room {
namespace {

using pictures::CaptureCam;
using RoomPicturesTest = testing::IgraFixture;

std::vector<std::uint8_t> readAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

/// The PNG's size, or (0, 0) when it is not a readable PNG.
std::pair<int, int> pngSize(const std::filesystem::path& path) {
    const auto image = platform::decodePng(readAll(path));
    return image ? std::pair{image->width, image->height} : std::pair{0, 0};
}

std::filesystem::file_time_type written(const std::filesystem::path& path) {
    return std::filesystem::last_write_time(path);
}

class RoomScreenPictures : public RoomPicturesTest {
  protected:
    CaptureCam& capture() { return *world().find("ScreenCaptureCam")->getComponent<CaptureCam>(); }
    std::string message() {
        return world().find("txtInfo")->getComponent<platform::ui::TextWidget>()->text();
    }
    platform::Vec2 panel(const char* name) {
        return world().find(name)->getComponent<platform::ui::RectTransform>()->anchoredPosition;
    }
    void placeSofa() {
        ui().btnGroupSelected("b3");
        button("M03_01").click();
    }
    /// The share button, then the 0.2 s until the panel shows the picture.
    void share() {
        ui().btnShareRoomClick();
        frames(12, 0.02f);
    }
    std::filesystem::path sharePicture() { return data_ / "CAPTURE" / "room.png"; }
    std::vector<std::filesystem::path> gallery() {
        std::vector<std::filesystem::path> files;
        for (const auto& e : std::filesystem::directory_iterator(data_ / "gallery"))
            files.push_back(e.path());
        return files;
    }
    /// Saving the share picture into a gallery at `folder` fails, says so, and keeps the picture.
    void expectSaveFails(const std::filesystem::path& folder) {
        engine_->setGallery(std::make_unique<platform::FolderGallery>(folder));
        share();
        ui().btnSaveCick();
        EXPECT_EQ(message(), "PROBLEM WITH SAVING PICTURE.");
        EXPECT_TRUE(ui().bMenuInfo);
        EXPECT_TRUE(std::filesystem::exists(sharePicture()));
        ui().btnInfoOKClick();
        world().find("txtInfo")->getComponent<platform::ui::TextWidget>()->setText("");
    }
};

TEST_F(RoomScreenPictures, LeavingEachRoomLeavesItsThumbnailBeforeTheLoadingScene) {
    for (int room : {1, 3}) {
        open(1280, 720, room);
        placeSofa();
        const auto thumb = data_ / "QuillameSC" / ("room" + std::to_string(room) + ".png");
        ui().btnBackClick();
        frames(5, 0.02f);  // the 0.1 s wait: thumbnail and room file on their way
        frames(1, 0.02f);
        EXPECT_TRUE(world().sceneName() == "igra" && !world().pendingScene()) << room;
        frames(6, 0.02f);
        EXPECT_EQ(pngSize(thumb), std::pair(512, 256)) << room;
        EXPECT_TRUE(std::filesystem::exists(data_ / ("rd" + std::to_string(room) + ".dat"))) << room;
        EXPECT_EQ(world().sceneName(), "loading") << room;
    }
}

TEST_F(RoomScreenPictures, PausingWritesTheRoomFileThenTheThumbnailAtOnce) {
    open(1280, 720, 2);
    placeSofa();
    engine_->applicationPause(true);
    const auto thumb = data_ / "QuillameSC" / "room2.png";
    ASSERT_EQ(pngSize(thumb), std::pair(512, 256));
    EXPECT_LE(written(data_ / "rd2.dat"), written(thumb));
    EXPECT_EQ(capture().bytes, readAll(thumb));
}

TEST_F(RoomScreenPictures, SharePictureIsShownAndEachShareReplacesIt) {
    std::filesystem::create_directories(data_ / "CAPTURE");
    std::ofstream(sharePicture()) << "not a picture";
    placeSofa();
    share();
    const int h = CaptureCam::shareHeight(capture().tw, capture().th);
    EXPECT_EQ(pngSize(sharePicture()), std::pair(1024, h));
    EXPECT_TRUE(ui().bMenuShare);
    EXPECT_EQ(panel("MenuShare"), platform::Vec2(0, 0));
    const auto* picture = world().find("capturedImage")->getComponent<platform::ui::ImageWidget>();
    ASSERT_TRUE(picture->sprite);
    EXPECT_EQ(picture->sprite->size().x, 1024);
    EXPECT_EQ(picture->sprite->size().y, h);

    const auto first = written(sharePicture());
    ui().btnMenuShareCloseClick();
    share();
    EXPECT_GT(written(sharePicture()), first);
}

TEST_F(RoomScreenPictures, EveryScreenShapeIsPicturedWholeWithoutABlankBand) {
    for (const auto& [w, h] : {std::pair(1024, 768), std::pair(1920, 1080), std::pair(2400, 1080)}) {
        open(w, h);
        const auto* camera = world().find("ScreenCaptureCam")->getComponent<platform::Camera>();
        // Narrower than the target, the render leaves the rest of the picture black.
        EXPECT_GE(camera->viewport.w, 1 - 1e-5f) << w << "x" << h;
        if (w == 2400) {  // the pan limits cross there: the view cannot move, the picture is what it shows
            EXPECT_NEAR(capture().gameObject().position().x, world().find("Main Camera")->position().x,
                        1e-4f);
        }
    }
}

// The item menus, the share panel and the messages over the room, on the screens phones and tablets have:
// each button on show lies on the screen, above the banner, and clear of the top bar's buttons, and takes
// a finger's press over 48 dp without reaching into a neighbour's.
TEST_F(RoomScreenPictures, SharePanelAndMessagesFitEveryScreenAboveTheBanner) {
    for (const auto& shape : shell::testing::kScreenShapes)
        for (const float dpi : shell::testing::kDensities) {
            if (dpi > shape.maxDpi)
                continue;
            SCOPED_TRACE(std::string(shape.name) + " at " + std::to_string(static_cast<int>(dpi)) + " dpi");
            open(shape.width, shape.height, 1, dpi);
            auto check = [&](const char* panel) {
                for (const std::string& fault : shell::testing::buttonFaults(*engine_, panel))
                    ADD_FAILURE() << panel << ": " << fault;
            };
            check("");
            for (const char* group : {"b1", "b2", "b3", "b4", "b5", "b6", "b7", "b8"}) {
                SCOPED_TRACE(std::string("the item menu of group ") + group);  // its arrows and its items
                ui().btnGroupSelected(group);
                frames(30, 0.02f);
                check("");
                ui().btnMainMenu();
                frames(30, 0.02f);
            }
            ui().ShowAlert();
            frames(1);
            check("Alert");
            ui().btnAlertOKClick();
            share();
            check("MenuShare");
            ui().ShowMessageOK2();
            frames(1);
            check("MenuInfo");
            ui().btnInfoOKClick();
        }
}

// Each capture keeps its own render and read-back until its routine ends: a second one within the first's
// 0.1 s neither cancels it nor is cancelled.
TEST_F(RoomScreenPictures, CapturesInQuickSuccessionEachFinish) {
    const auto thumb = CaptureCam::thumbnailPath(data_, services::RunState::SelectedRoom);
    auto shared = [&] {
        const auto* picture = world().find("capturedImage")->getComponent<platform::ui::ImageWidget>();
        return picture->sprite && pngSize(sharePicture()).first == 1024;
    };
    {
        SCOPED_TRACE("share, then pause in the same frame");
        placeSofa();
        ui().btnShareRoomClick();
        engine_->applicationPause(true);
        EXPECT_EQ(pngSize(thumb), std::pair(512, 256));
        engine_->applicationPause(false);
        frames(12, 0.02f);
        EXPECT_TRUE(shared());
        EXPECT_EQ(panel("MenuShare"), platform::Vec2(0, 0));
        ui().btnMenuShareCloseClick();
    }
    {
        SCOPED_TRACE("share, then back in the same frame");
        std::filesystem::remove(thumb);
        std::filesystem::remove(sharePicture());
        ui().btnShareRoomClick();
        ui().btnBackClick();
        frames(18, 0.02f);
        EXPECT_EQ(world().sceneName(), "loading");
        EXPECT_EQ(pngSize(thumb), std::pair(512, 256));
        EXPECT_EQ(pngSize(sharePicture()).first, 1024);
    }
}

TEST_F(RoomScreenPictures, BackKeyClosesTheSharePanelAndTheMessageBeforeLeaving) {
    auto back = [&] {
        engine_->input().keyDown(platform::KeyCode::Escape);
        frames(1);
        engine_->input().keyUp(platform::KeyCode::Escape);
    };
    share();
    back();
    EXPECT_FALSE(ui().bMenuShare);
    EXPECT_EQ(panel("MenuShare"), ui().hidePos);
    ui().ShowMessageError2();
    back();
    EXPECT_FALSE(ui().bMenuInfo);
    EXPECT_EQ(panel("MenuInfo"), ui().hidePos);
    frames(20, 0.02f);
    EXPECT_EQ(world().sceneName(), "igra");
    // Sending waits for a grown-up: the back key closes the check, and nothing is sent.
    share();
    ui().btnSendCick();
    back();
    EXPECT_TRUE(ui().bMenuShare);
    EXPECT_EQ(world().sceneName(), "igra");
    // Sent: the panel stays without its flag, so the back key leaves.
    ui().btnSendCick();
    shell::testing::answerGate(world(), true);
    EXPECT_FALSE(ui().bMenuShare);
    EXPECT_EQ(panel("MenuShare"), platform::Vec2(0, 0));
    frames(30, 0.02f);
    back();
    frames(12, 0.02f);
    EXPECT_EQ(world().sceneName(), "loading");
}

TEST_F(RoomScreenPictures, SavingMovesThePictureIntoTheGalleryUnderAFreeName) {
    engine_->setGallery(std::make_unique<platform::FolderGallery>(data_ / "gallery"));
    engine_->clock().set(*platform::LocalDateTime::parseIso("2024-03-03T13:30:00"), engine_->time().time());
    share();
    const auto picture = readAll(sharePicture());
    ui().btnSaveCick();
    EXPECT_FALSE(std::filesystem::exists(sharePicture()));
    ASSERT_EQ(gallery().size(), 1u);
    EXPECT_EQ(gallery()[0].filename(), "room_20240303_133000.png");
    EXPECT_EQ(readAll(gallery()[0]), picture);
    EXPECT_EQ(message(), "PICTURE SAVED SUCCESSFULLY!");
    EXPECT_FALSE(ui().bMenuShare);
    EXPECT_EQ(panel("MenuShare"), ui().hidePos);
    EXPECT_TRUE(ui().bMenuInfo);

    // Within the same second the name is taken: the second picture gets a free one beside it, and the
    // first stays as it was; so does a third.
    for (const std::string name : {"room_20240303_133000_2.png", "room_20240303_133000_3.png"}) {
        ui().btnInfoOKClick();
        engine_->clock().set(*platform::LocalDateTime::parseIso("2024-03-03T13:30:00"),
                             engine_->time().time());
        share();
        std::ofstream(sharePicture(), std::ios::binary | std::ios::trunc) << name;
        ui().btnSaveCick();
        EXPECT_EQ(message(), "PICTURE SAVED SUCCESSFULLY!");
        EXPECT_FALSE(std::filesystem::exists(sharePicture()));
        EXPECT_EQ(readAll(data_ / "gallery" / name), std::vector<std::uint8_t>(name.begin(), name.end()));
    }
    EXPECT_EQ(readAll(data_ / "gallery" / "room_20240303_133000.png"), picture);
    EXPECT_EQ(gallery().size(), 3u);
}

// A gallery the platform has but whose folder cannot be had is a failed save, said as one.
TEST_F(RoomScreenPictures, AGalleryFolderThatCannotBeMadeSaysTheSaveFailed) {
    std::ofstream(data_ / "a-file") << "";
    std::filesystem::create_directory_symlink(data_ / "nowhere", data_ / "dangling");
    const std::vector<std::pair<const char*, std::filesystem::path>> galleries = {
        {"through a file", data_ / "a-file" / "Doll House"},
        {"a dangling link", data_ / "dangling"},
    };
    for (const auto& [what, folder] : galleries) {
        SCOPED_TRACE(what);
        expectSaveFails(folder);
    }
}

// The same under a folder that cannot be written: read-only by its mode, or for root, whom modes do not
// stop (as in CI), by a read-only mount in a mount namespace of the test's own.
TEST_F(RoomScreenPictures, AGalleryUnderAReadOnlyFolderSaysTheSaveFailed) {
    const std::filesystem::path readOnly = data_ / "read-only";
    std::filesystem::create_directories(readOnly);
    struct Undo {
        const std::filesystem::path& folder;
        bool mounted = false;
        ~Undo() {
            if (mounted)
                ::umount2(folder.c_str(), MNT_DETACH);
            else
                std::filesystem::permissions(folder, std::filesystem::perms::owner_all);
        }
    } undo{readOnly};
    if (::geteuid() != 0) {
        std::filesystem::permissions(readOnly,
                                     std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    } else {
        // Mounts made here stay in this test's process and vanish with it.
        if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
            GTEST_SKIP() << "root, and no mount namespace of our own to mount the folder read-only in: "
                         << std::strerror(errno);
        if (::mount(readOnly.c_str(), readOnly.c_str(), nullptr, MS_BIND, nullptr) != 0)
            GTEST_SKIP() << "root, and the folder cannot be mounted read-only: " << std::strerror(errno);
        undo.mounted = true;
        ASSERT_EQ(::mount(nullptr, readOnly.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr), 0)
            << std::strerror(errno);
    }
    expectSaveFails(readOnly / "Doll House");
}

// A saved picture has the mode a new file of the user gets in the gallery, moved or copied.
TEST_F(RoomScreenPictures, ASavedPictureHasTheModeOfANewFileThere) {
    struct Umask {
        mode_t old = ::umask(022);
        ~Umask() { ::umask(old); }
    } umask;
    std::vector<std::pair<const char*, std::filesystem::path>> galleries = {{"moved", data_ / "gallery"}};
    struct stat here {
    }, shm{};
    if (::stat(data_.c_str(), &here) == 0 && ::stat("/dev/shm", &shm) == 0 && here.st_dev != shm.st_dev)
        galleries.push_back({"copied", "/dev/shm/dollhouse-gallery-" + std::to_string(::getpid())});
    for (const auto& [how, folder] : galleries) {
        SCOPED_TRACE(how);
        engine_->setGallery(std::make_unique<platform::FolderGallery>(folder));
        share();
        ui().btnSaveCick();
        ASSERT_EQ(message(), "PICTURE SAVED SUCCESSFULLY!");
        ui().btnInfoOKClick();
        for (const auto& e : std::filesystem::directory_iterator(folder)) {
            struct stat st {};
            ASSERT_EQ(::stat(e.path().c_str(), &st), 0);
            EXPECT_EQ(st.st_mode & 0777, 0644u) << e.path();
        }
        engine_->clock().set(*platform::LocalDateTime::parseIso("2024-03-03T13:31:00"),
                             engine_->time().time());
    }
    if (galleries.size() > 1)
        std::filesystem::remove_all(galleries[1].second);
}

TEST_F(RoomScreenPictures, WithoutAGalleryTheSaveOnlyClosesThePanel) {
    share();
    ui().btnSaveCick();
    EXPECT_TRUE(std::filesystem::exists(sharePicture()));
    EXPECT_FALSE(ui().bMenuShare);
    EXPECT_FALSE(ui().bMenuInfo);
    EXPECT_EQ(panel("MenuShare"), ui().hidePos);
    EXPECT_EQ(panel("MenuInfo"), ui().hidePos);
    EXPECT_TRUE(platform::Log::contains("Kliknut je StartCMSAction za Save"));
}

}  // namespace
}  // namespace room
