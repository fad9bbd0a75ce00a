// The room selection screen: the thumbnails, the room buttons, the reset, the house picture and its gate.
#include "shell/room_select.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "game_fixture.hpp"
#include "pictures/capture_cam.hpp"
#include "platform/files/gallery.hpp"
#include "platform/images/png_codec.hpp"
#include "platform/images/sprite.hpp"
#include "platform/scene/sprite_renderer.hpp"
#include "platform/ui/image_widget.hpp"
#include "platform/ui/text_widget.hpp"
#include "services/run_state.hpp"

namespace shell {
namespace {

// Runs the room_select scene against files under data(). Thumbnails are looked up as the scene
// starts, so tests write them before start() and then read the result from the sprites, the log
// and the disk.
class RoomSelectTest : public testing::GameFixture {
  protected:
    std::filesystem::path data() { return dir_ / "data"; }
    // Asks the game's own code for the path, so the tests follow if the place or the name changes.
    std::filesystem::path thumb(int n) { return pictures::CaptureCam::thumbnailPath(data(), n); }
    // The default size is the one the screen accepts; other sizes make a thumbnail that must be
    // rejected. A failing ASSERT here leaves only this helper, not the test that called it.
    void writeThumb(int n, int w = 512, int h = 256) {
        std::filesystem::create_directories(thumb(n).parent_path());
        ASSERT_TRUE(platform::writePngFile(
            thumb(n), platform::Image::filled(w, h, platform::PixelFormat::RGB24, {200, 100, 50, 255})));
    }
    RoomSelect& screen() { return *world().find("Main Camera")->getComponent<RoomSelect>(); }
    // Both lookups are dereferenced unchecked, so the name must be that of an object in the scene
    // with a sprite renderer.
    const platform::SpriteRenderer& image(const std::string& name) {
        return *world().find(name)->getComponent<platform::SpriteRenderer>();
    }
    /// Whether both images of room n show its thumbnail.
    bool showsThumb(int n) {
        // A sprite made from a thumbnail carries the file's full path, while the scene's own
        // picture carries a resource name such as "ui/select/room_empty".
        const std::string path = thumb(n).string();
        return image("btnRoom" + std::to_string(n)).sprite->path() == path &&
               image("select room_btn" + std::to_string(n)).sprite->path() == path;
    }
    /// Whether a line of the log starts with `text`.
    static bool logged(const std::string& text) {
        // rfind() from position 0 can match only at the start, so this is a prefix test. It serves
        // messages whose end is not fixed by the test.
        for (const auto& line : platform::Log::lines())
            if (line.rfind(text, 0) == 0)
                return true;
        return false;
    }
    static std::string missing(const std::filesystem::path& p) {
        // The game logs this in Serbian ("the file does not exist at the path"), and the text must
        // match to the letter, including the space before the colon.
        return "Fajl ne postoji na putanji : " + p.string();
    }
};

TEST_F(RoomSelectTest, FreshInstallKeepsTheScenesPicturesAndLogsEachMissingThumbnail) {
    start("room_select");
    frames(2);
    for (int n = 1; n <= 4; ++n) {
        EXPECT_TRUE(platform::Log::contains(missing(thumb(n)))) << n;
        EXPECT_EQ(image("btnRoom" + std::to_string(n)).sprite->path(), "ui/select/room_empty");
    }
    // Rooms count from 1, so 0 stands for none chosen yet.
    EXPECT_EQ(services::RunState::SelectedRoom, 0);
}

TEST_F(RoomSelectTest, OnlyTheVisitedRoomShowsItsThumbnailOnBothImages) {
    writeThumb(2);
    start("room_select");
    frames(2);
    EXPECT_TRUE(showsThumb(2));
    EXPECT_TRUE(platform::Log::contains("Fajl postoji na putanji : " + thumb(2).string()));
    EXPECT_EQ(image("btnRoom2").sprite->size().x, 2.56f);  // on the frame's window
    for (int n : {1, 3, 4})
        EXPECT_EQ(image("btnRoom" + std::to_string(n)).sprite->path(), "ui/select/room_empty");
}

// A thumbnail that is there but is no readable 512 x 256 picture shows the empty room, and the log says
// what is wrong with it rather than that it is missing. Its size comes from the header, before decoding.
TEST_F(RoomSelectTest, AThumbnailThatIsNoReadable512By256PictureCountsAsMissing) {
    // Readable, but of the wrong size. The next two files fail differently: room 2 has the PNG
    // signature and then no header, room 3 a correct header with half of its data cut away, which
    // passes the size check and fails in decoding.
    writeThumb(1, 256, 256);
    std::filesystem::create_directories(thumb(2).parent_path());
    std::ofstream(thumb(2)) << "\x89PNG\r\n\x1a\n cut short";
    writeThumb(3);
    std::filesystem::resize_file(thumb(3), std::filesystem::file_size(thumb(3)) / 2);
    // A header asking for 16384 x 2048 and no pixels: turned down by its size alone.
    std::ofstream(thumb(4), std::ios::binary) << std::string(
        "\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\x40\0\0\0\x08\0"
        "\x08\x02\0\0\0",
        29);
    start("room_select");
    frames(2);
    // Rooms 1 and 4 have their sizes spelled out; for 2 and 3 the rest of the message is left
    // open, so just the separator is compared.
    const std::pair<int, const char*> why[] = {
        {1, ": 256 x 256, not 512 x 256"}, {2, ": "}, {3, ": "}, {4, ": 16384 x 2048, not 512 x 256"}};
    for (const auto& [n, reason] : why) {
        EXPECT_FALSE(platform::Log::contains(missing(thumb(n)))) << n;
        EXPECT_TRUE(logged("Thumbnail not usable: " + thumb(n).string() + reason)) << n;
        EXPECT_EQ(image("btnRoom" + std::to_string(n)).sprite->path(), "ui/select/room_empty") << n;
    }
}

TEST_F(RoomSelectTest, AThumbnailThatCannotBeReadIsLoggedAsSuch) {
    // Something exists at the path, so "missing" would be wrong, yet it cannot be read as a file.
    // Room 2 is still reported afterwards: one bad entry does not stop the others.
    std::filesystem::create_directories(thumb(1));  // a folder in the file's place
    start("room_select");
    frames(2);
    EXPECT_FALSE(platform::Log::contains(missing(thumb(1))));
    EXPECT_TRUE(logged("Thumbnail not readable: " + thumb(1).string()));
    EXPECT_TRUE(platform::Log::contains(missing(thumb(2))));
}

TEST_F(RoomSelectTest, ARoomButtonOpensItsRoomWhileTheGateIsOpen) {
    start("room_select");
    frames(2);
    // With the gate held, the handler is called directly, which shows that it checks the gate
    // itself. reset() drops the hold before the real click.
    services::RunState::bEnabled.take("test");
    screen().EvtOnBtnClick(*world().find("btnRoom3"));
    frames(1);
    EXPECT_EQ(scene(), "room_select");
    services::RunState::bEnabled.reset();
    click("btnRoom3");
    frames(1);
    EXPECT_EQ(scene(), "igra");
    EXPECT_EQ(services::RunState::SelectedRoom, 3);
    // The screen must have unsubscribed on leaving, or a later click would call into a destroyed
    // object.
    EXPECT_TRUE(BtnClick::OnBtnClick.empty());
}

TEST_F(RoomSelectTest, ResetEmptiesEveryRoomAndItsSetAsideFileAfterTheQuestion) {
    writeThumb(2);
    // An ofstream makes no folders and fails silently, so data() has to exist by now. Otherwise
    // the checks at the end would pass for files that were never written.
    for (int n = 1; n <= 4; ++n) std::ofstream(data() / ("rd" + std::to_string(n) + ".dat")) << "room";
    std::ofstream(data() / "rd1.dat.damaged") << "damaged";
    start("room_select");
    frames(2);
    screen().btnResetClick();
    EXPECT_FALSE(services::RunState::bEnabled);
    backKey();  // declines
    EXPECT_TRUE(services::RunState::bEnabled);
    EXPECT_EQ(scene(), "room_select");
    EXPECT_TRUE(std::filesystem::exists(thumb(2)));

    // Declining ended the first question, so it has to be asked again before it can be answered
    // with yes.
    screen().btnResetClick();
    screen().btnResetYesClick();
    for (int n = 1; n <= 4; ++n)
        EXPECT_FALSE(std::filesystem::exists(data() / ("rd" + std::to_string(n) + ".dat")));
    EXPECT_FALSE(std::filesystem::exists(data() / "rd1.dat.damaged"));
    EXPECT_FALSE(std::filesystem::exists(thumb(2)));
    // Room 2 showed the thumbnail just deleted, so one image loses its sprite and the other turns
    // fully transparent. Room 1 never had one and keeps the empty room. After a reset, a sprite
    // may therefore be null.
    EXPECT_EQ(image("btnRoom2").sprite, nullptr);
    EXPECT_EQ(image("select room_btn2").color.a, 0);
    EXPECT_EQ(image("btnRoom1").sprite->path(), "ui/select/room_empty");
    EXPECT_TRUE(services::RunState::bEnabled);
}

TEST_F(RoomSelectTest, HousePictureIsA1024By768PictureShownSquareWithTheGateClosed) {
    start("room_select");
    frames(2);
    EXPECT_TRUE(
        std::any_of(platform::Log::lines().begin(), platform::Log::lines().end(), [](const std::string& l) {
            return l.starts_with("RACUNANJE DIMEZIJA TEKSTURE U KOJU SE RENDERUJE SNIMAK SOBE : ");
        }));
    screen().btnShareHouseClick();
    EXPECT_TRUE(screen().bMenuShare);
    EXPECT_TRUE(services::RunState::bEnabled);  // until the picture shows
    // Long enough for the picture to be taken, written and shown. The gate closes within this
    // time, so it is checked on both sides of the wait.
    wait(0.24);
    const auto file = data() / "CAPTURE" / "doll_house.png";
    std::ifstream in(file, std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    const auto picture = platform::decodePng(bytes);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->width, 1024);
    EXPECT_EQ(picture->height, 768);
    EXPECT_TRUE(platform::Log::contains("*" + data().string() + "/CAPTURE"));
    EXPECT_FALSE(services::RunState::bEnabled);
    const auto* preview = world().find("capturedImage")->getComponent<platform::ui::ImageWidget>();
    ASSERT_TRUE(preview->sprite);
    // The preview's sprite measures 1024 x 1024 although the file is 1024 x 768, so neither size
    // can be derived from the other check.
    EXPECT_EQ(preview->sprite->size(), platform::Vec2(1024, 1024));
    EXPECT_EQ(preview->sprite->pivot(), platform::Vec2(0.5f, 0));

    backKey();  // closes the share panel and stays
    EXPECT_FALSE(screen().bMenuShare);
    EXPECT_TRUE(services::RunState::bEnabled);
    EXPECT_EQ(scene(), "room_select");
}

// A file where the capture's folder goes: the scene starts all the same and says why the picture cannot be
// written.
TEST_F(RoomSelectTest, ACaptureFolderThatCannotBeMadeIsLogged) {
    // The folder must exist first, or the blocking file could not be created. An empty file is
    // enough, since it occupies the name the folder needs.
    std::filesystem::create_directories(data());
    std::ofstream(data() / "CAPTURE") << "";
    start("room_select");
    frames(2);
    EXPECT_TRUE(logged("No folder for the house's picture: " + (data() / "CAPTURE").string()));
    EXPECT_EQ(scene(), "room_select");
}

TEST_F(RoomSelectTest, SavingTheHousePictureSetsTheGatePerMessage) {
    start("room_select");
    frames(2);
    // Waits until the share panel is up and holds the gate; saving is tested from that state.
    auto takePicture = [&] {
        screen().btnShareHouseClick();
        wait(0.24);
    };
    // No gallery: the panel closes and the rooms work again.
    takePicture();
    screen().btnSaveCick();
    EXPECT_TRUE(platform::Log::contains("ok1"));
    EXPECT_FALSE(screen().bMenuShare);
    EXPECT_FALSE(screen().bMenuInfo);
    EXPECT_TRUE(services::RunState::bEnabled);
    EXPECT_EQ(calls("startAction", "Save"), 1);

    // Set while the scene is running, and the next save already uses it, without a restart.
    engine_->setGallery(std::make_unique<platform::FolderGallery>(dir_ / "gallery"));
    takePicture();
    screen().btnSaveCick();
    EXPECT_EQ(world().find("txtInfo")->getComponent<platform::ui::TextWidget>()->text(),
              "PICTURE SAVED SUCCESSFULLY!");
    // The text is the one ShowMessageOK2 gives, but after a save the gate stays closed until OK is
    // pressed.
    EXPECT_FALSE(services::RunState::bEnabled);
    screen().btnInfoOKClick();
    EXPECT_TRUE(services::RunState::bEnabled);

    // The same second again: the name is taken, the picture goes under a free one beside it.
    takePicture();
    screen().btnSaveCick();
    EXPECT_EQ(world().find("txtInfo")->getComponent<platform::ui::TextWidget>()->text(),
              "PICTURE SAVED SUCCESSFULLY!");
    EXPECT_FALSE(platform::Log::contains("err"));
    // The distance from the iterator to the default one, which marks the end, is the number of
    // entries: one for each save made with a gallery. The first save left nothing here.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_ / "gallery"), {}), 2);
}

TEST_F(RoomSelectTest, EachMessageSaysItsTextAndSetsTheGateItsOwnWay) {
    start("room_select");
    frames(2);
    const struct {
        // A pointer to member, so one loop can run all four messages. The call needs its
        // parentheses, as () binds tighter than .* does.
        void (RoomSelect::*show)();
        const char* text;
        const char* logLine;  // the one log line it adds, or nullptr
        // Not a matter of success or failure: ShowMessageOK2 and ShowMessageError leave the gate
        // open, the other two keep it closed.
        bool gateOpen;
    } cases[] = {
        {&RoomSelect::ShowMessageOK2, "PICTURE SAVED SUCCESSFULLY!", nullptr, true},
        {&RoomSelect::ShowMessageError2, "PROBLEM WITH SAVING PICTURE.", "err", false},
        {&RoomSelect::ShowMessageOK, "PICTURE SHARED SUCCESSFULLY!", "ok", false},
        {&RoomSelect::ShowMessageError, "PROBLEM WITH SHARING PICTURE.", nullptr, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        platform::Log::clear();
        screen().btnShareHouseClick();
        wait(0.24);
        ASSERT_FALSE(services::RunState::bEnabled);  // the share panel holds it
        (screen().*c.show)();
        EXPECT_FALSE(screen().bMenuShare);
        EXPECT_TRUE(screen().bMenuInfo);
        EXPECT_EQ(world().find("txtInfo")->getComponent<platform::ui::TextWidget>()->text(), c.text);
        // Both words are checked for each message, so an unexpected line fails too. A null logLine
        // ends the && early, and no string_view is built from it.
        for (const char* line : {"err", "ok"})
            EXPECT_EQ(platform::Log::contains(line), c.logLine && std::string_view(c.logLine) == line)
                << line;
        EXPECT_EQ(static_cast<bool>(services::RunState::bEnabled), c.gateOpen);
        screen().btnInfoOKClick();
        // Whatever state the message left, OK must open the gate; the next case starts from there.
        EXPECT_TRUE(services::RunState::bEnabled);
    }
}

}  // namespace
}  // namespace shell
