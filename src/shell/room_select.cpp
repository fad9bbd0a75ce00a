/*
 * Runs a screen of rooms shown as sprites with their stored pictures, and leads on to a room, back
 * to the menu, or into the reset and share panels. Presses on the room sprites arrive through a
 * shared click event, subscribed in start and withdrawn before the screen is left or, at the
 * latest, in the destructor; other controls use the names bound in awake. The reset question holds
 * the shared click gate while it is up, so room presses behind it are dropped. Pictures go from
 * file through thumbnail to LoadRoomShots, which runs at start and again after a reset.
 */
#include "shell/room_select.hpp"

#include <nlohmann/json.hpp>
#include <system_error>
#include <vector>

#include "pictures/capture_cam.hpp"
#include "pictures/capture_cam_house.hpp"
#include "platform/files/atomic_file.hpp"
#include "platform/images/image_rescale.hpp"
#include "platform/images/png_codec.hpp"
#include "platform/images/sprite.hpp"
#include "platform/os/log.hpp"
#include "platform/scene/camera.hpp"
#include "platform/scene/engine.hpp"
#include "platform/scene/json_fields.hpp"
#include "platform/scene/scene_loader.hpp"
#include "platform/scene/sprite_renderer.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text_widget.hpp"
#include "room/room_file.hpp"
#include "services/audio_system.hpp"
#include "services/input.hpp"
#include "services/morvane_cms.hpp"
#include "services/parental_gate.hpp"
#include "services/run_state.hpp"
#include "shell/btn_click.hpp"
#include "shell/room_shots_strip.hpp"

namespace shell {

namespace {
// The key of this screen's subscription to the click event: withdraw must be given the same name
// as subscribe.
constexpr const char* kHandler = "EvtOnBtnClick";
// Rooms are numbered from 1 up to and including this, so an array of places is read at n - 1.
constexpr int kRooms = services::RunState::kRooms;
constexpr int kHouseSide = 1024;
// The name under which the reset question holds the click gate (the share panels hold it under theirs).
constexpr const char* kResetOwner = "MenuResetConfirm";

constexpr std::string_view kRequiredBy = "scene \"room_select\": RoomSelect";

/// The two images of room n: the button's own and the second one elsewhere on the screen.
std::vector<platform::SpriteRenderer*> roomImages(platform::World& world, int n) {
    std::vector<platform::SpriteRenderer*> images;
    // For n = 2 these are "btnRoom2" and "select room_btn2". An object that is missing or has no
    // sprite renderer is left out, so the result holds none, one or two images.
    for (const std::string& name : {"btnRoom" + std::to_string(n), "select room_btn" + std::to_string(n)})
        if (platform::GameObject* o = world.find(name))
            if (auto* image = o->getComponent<platform::SpriteRenderer>())
                images.push_back(image);
    return images;
}
}  // namespace

RoomSelect::RoomSelect()
    : ShareScreen({.afterSend = ClosedPanel::hidden, .gate = &services::RunState::bEnabled}) {}

RoomSelect::~RoomSelect() {
    // The event outlives the scene; a handler left on it would call into a screen that is gone.
    BtnClick::OnBtnClick.withdrawAll(this);
}

void RoomSelect::awake() {
    bind("btnBackClick", [this] { btnBackClick(); });
    bind("btnResetClick", [this] { btnResetClick(); });
    bind("btnResetYesClick", [this] { btnResetYesClick(); });
    bind("btnResetNoClick", [this] { btnResetNoClick(); });
    bind("ShowBanner", [this] { ShowBanner(); });
    bind("LoadRoomShots", [this] { LoadRoomShots(); });
    bind("btnShareHouseClick", [this] { btnShareHouseClick(); });
    bindSharePanels();
    // The flag is set before the splash scene is asked for, so the next time this screen wakes it
    // finds the flag set and stays.
    if (!services::RunState::bSplash.RoomSelect) {
        services::RunState::bSplash.RoomSelect = true;
        gameObject().world().loadScene("splashScreen");
    }
}

void RoomSelect::configure(const nlohmann::json& fields) {
    thumbPixelsPerUnit = platform::readFloat(fields, "thumbPixelsPerUnit", thumbPixelsPerUnit);
    // Written as a negated comparison so that NaN is refused as well; a test for <= 0 would let it
    // through.
    if (!(thumbPixelsPerUnit > 0))
        throw std::runtime_error("field \"thumbPixelsPerUnit\" must be positive");
}

void RoomSelect::start() {
    platform::World& world = gameObject().world();
    services::RunState::SelectedRoom = 0;
    placeRoomShots();
    LoadRoomShots();
    MenuResetConfirm = world.require<platform::ui::RectTransform>("MenuResetConfirm", kRequiredBy, "panel");
    setUpSharePanels(kRequiredBy, {&MenuResetConfirm});
    if (platform::GameObject* send = world.find("btnSend"))
        btnSend = send->handle();
    // Comes after the required lookups, so no room press is handled before the panels are found.
    BtnClick::OnBtnClick.subscribe(this, kHandler, [this](platform::GameObject& b) { EvtOnBtnClick(b); });
}

void RoomSelect::onScreenChanged() {
    placeRoomShots();
}

void RoomSelect::placeRoomShots() {
    platform::World& world = gameObject().world();
    platform::GameObject* main = world.find("Main Camera");
    const platform::Camera* camera = main ? main->getComponent<platform::Camera>() : nullptr;
    const platform::Screen& screen = engine().screen();
    // The height is a divisor below, so a screen without one leaves the pictures where they are.
    if (!camera || screen.height <= 0)
        return;
    const float half = camera->orthographicSize;
    // orthographicSize is half the visible height, so the whole screen is 2 * half units high and
    // the banner's pixels are scaled by that. With half = 5, a screen 1000 pixels high and a
    // banner of 100, the strip is 100 * 10 / 1000 = 1 unit.
    const auto places = RoomShotsStrip::places(half, screen.bannerHeight() * 2 * half / screen.height);
    for (int n = 1; n <= kRooms; ++n)
        if (platform::GameObject* o = world.find("select room_btn" + std::to_string(n))) {
            const platform::Vec2 at = places[static_cast<std::size_t>(n - 1)];
            // The places are relative to the camera's centre, hence the sum; z stays the object's
            // own, so its depth does not change.
            o->setPosition({main->position().x + at.x, main->position().y + at.y, o->position().z});
        }
}

void RoomSelect::update() {
    if (services::Input::GetKeyDown(platform::KeyCode::Escape)) {
        // One press takes one step, tried in this order: the grown-up's check, the share panel,
        // the reset question, the message panel. The screen is left only when none of them is up,
        // so closing the check keeps a panel under it open for the next press.
        if (services::ParentalGate::closeOnBack(gameObject().world()))
            ;  // the check was up: closing it is the whole step
        else if (bMenuShare)
            btnMenuShareCloseClick();
        else if (bMenuRestet)
            btnResetNoClick();
        else if (bMenuInfo)
            btnInfoOKClick();
        else
            btnBackClick();
        playClick();
    }
    if (!audio)
        if (platform::GameObject* o = gameObject().world().find("AUDIO"))
            audio = o->getHandle<services::AudioSystem>();
}

std::shared_ptr<const platform::Sprite> RoomSelect::thumbnail(int n) {
    const auto path = pictures::CaptureCam::thumbnailPath(engine().dataPath(), n);
    std::error_code ec;
    // A room without a picture is normal and returns without a log line. When the existence test
    // itself fails, ec is set and the read below goes on, so that the failure is logged.
    if (!std::filesystem::exists(path, ec) && !ec)
        return nullptr;
    constexpr int w = pictures::CaptureCam::kThumbWidth, h = pictures::CaptureCam::kThumbHeight;
    std::string error;
    const auto size = platform::readPngSize(path, &error);
    // rfind from position 0 tests whether the message starts with these words. The test rests on
    // the wording of readPngSize's message: if that changed, such a file would still give nullptr,
    // but through the other log line.
    if (!size && error.rfind("cannot read", 0) == 0) {
        platform::Log::info("Thumbnail not readable: " + path.string() + ": " + error);
        return nullptr;
    }
    // Only a picture of the thumbnail's own size fills the sprite's rectangle; anything else (damaged,
    // cut short, another size) counts as no thumbnail. The size is known from the header, so a huge
    // picture is turned down without being decoded.
    auto image = size && *size == std::pair{w, h} ? platform::readPngFile(path, &error) : std::nullopt;
    if (!image || image->width != w || image->height != h) {
        // A picture of the wrong size was never decoded, so the reason is written here: a 256 x
        // 256 file gives "256 x 256, not 512 x 256". With the right size in the header, the
        // decoder's own message is kept.
        if (size && *size != std::pair{w, h})
            error = std::to_string(size->first) + " x " + std::to_string(size->second) + ", not 512 x 256";
        platform::Log::info("Thumbnail not usable: " + path.string() + ": " + error);
        return nullptr;
    }
    return platform::Sprite::fromImage(
        path.string(), std::make_shared<const platform::Image>(std::move(*image)),
        {0, 0, pictures::CaptureCam::kThumbWidth, pictures::CaptureCam::kThumbHeight}, {0.5f, 0.5f},
        thumbPixelsPerUnit);
}

void RoomSelect::LoadRoomShots() {
    platform::World& world = gameObject().world();
    for (int n = 1; n <= kRooms; ++n) {
        const auto images = roomImages(world, n);
        const std::string path = pictures::CaptureCam::thumbnailPath(engine().dataPath(), n).string();
        // A file that exists but cannot be used gets neither of the two log lines below, as
        // thumbnail has already logged the reason.
        if (auto sprite = thumbnail(n)) {
            for (platform::SpriteRenderer* image : images) {
                image->sprite = sprite;
                // A reset makes the images fully transparent, so the colour has to be restored
                // with the sprite or a new picture would stay invisible.
                image->color = platform::Color::white();
            }
            platform::Log::info("Fajl postoji na putanji : " + path);
        } else if (std::error_code ec; !std::filesystem::exists(path, ec) && !ec) {
            platform::Log::info("Fajl ne postoji na putanji : " + path);
        }
    }
}

void RoomSelect::EvtOnBtnClick(platform::GameObject& _button) {
    // The gate is tested here, at the press, so a room cannot be opened from behind a panel that
    // holds it.
    if (!services::RunState::bEnabled || _button.name().empty())
        return;
    for (int n = 1; n <= kRooms; ++n)
        if (_button.name() == "btnRoom" + std::to_string(n)) {
            btnRoomClick(n);
            return;
        }
}

void RoomSelect::btnRoomClick(int selectedRoom) {
    if (auto* cms = services::MorvaneCMS::Instance(engine()))
        cms->HideBanner();
    playClick();
    // Set before the load is asked for, so the number is in place whenever the next scene starts.
    services::RunState::SelectedRoom = selectedRoom;
    // Withdrawn before the load, so a second press cannot pick another room while the scene
    // changes.
    BtnClick::OnBtnClick.withdraw(this, kHandler);
    gameObject().world().loadScene("igra");
}

void RoomSelect::btnBackClick() {
    playClick();
    // From here on a press on a room has no effect, even while the menu is still loading.
    BtnClick::OnBtnClick.withdraw(this, kHandler);
    if (auto* cms = services::MorvaneCMS::Instance(engine()))
        cms->InitializeLoading("meni", "Back", true);
}

void RoomSelect::ShowBanner() {
    if (auto* cms = services::MorvaneCMS::Instance(engine()))
        cms->ShowBanner("Banner");
}

void RoomSelect::btnResetClick() {
    playClick();
    place(MenuResetConfirm, {0, 0});
    // The flag steers the back key in update, and the gate stops the room sprites. Both answers to
    // the question undo the two together, and the release must name the same owner as this take.
    bMenuRestet = true;
    services::RunState::bEnabled.take(kResetOwner);
}

void RoomSelect::btnResetYesClick() {
    playClick();
    const auto& data = engine().dataPath();
    std::error_code ec;
    // Pictures only from the game's own folder: a link in its place leads to files that are not the game's.
    std::string why;
    // The 0 is no room's number: the path is built only to get the folder that holds the pictures.
    const bool ownPictures =
        platform::makeOwnFolder(pictures::CaptureCam::thumbnailPath(data, 0).parent_path(), &why);
    // Only the pictures are spared in this case; the room files are still removed below.
    if (!ownPictures)
        platform::Log::info("The rooms' pictures stay: " + why);
    for (int n = 1; n <= kRooms; ++n) {
        const auto file = room::roomFilePath(data, n);
        // The calls with an error code do not throw, so a file that cannot be removed does not
        // stop the rest of the reset.
        if (std::filesystem::exists(file, ec))
            std::filesystem::remove(file, ec);
        // Damaged room files set aside when the room was opened go too: an emptied house starts clean.
        for (const auto& aside : platform::setAsideCopies(file)) std::filesystem::remove(aside, ec);
        const auto thumb = pictures::CaptureCam::thumbnailPath(data, n);
        if (ownPictures && std::filesystem::exists(thumb, ec)) {
            // The images are blanked by hand because LoadRoomShots changes only rooms with a
            // usable picture: removing the file alone would leave the old one on the screen.
            for (platform::SpriteRenderer* image : roomImages(gameObject().world(), n)) {
                image->sprite = nullptr;
                image->color = {0, 0, 0, 0};
            }
            std::filesystem::remove(thumb, ec);
        }
    }
    // A picture whose file could not be removed is shown again here, while the rooms whose files
    // are gone stay blank.
    LoadRoomShots();
    place(MenuResetConfirm, hidePos);
    bMenuRestet = false;
    services::RunState::bEnabled.release(kResetOwner);
}

// Undoes what btnResetClick set, without touching a file.
void RoomSelect::btnResetNoClick() {
    playClick();
    bMenuRestet = false;
    place(MenuResetConfirm, hidePos);
    services::RunState::bEnabled.release(kResetOwner);
}

void RoomSelect::btnShareHouseClick() {
    sharePanelAsked();
    // The routine is started on the capture component, not on this screen. The share panel does
    // not open here but in Captured, which pictureWritten calls.
    if (platform::GameObject* o = gameObject().world().find("ScreenCaptureCam"))
        if (auto* capture = o->getComponent<pictures::CaptureCamHouse>())
            capture->startRoutine(capture->cCaptureScreen());
}

// Captured takes the preview's path from here too, so the preview and the picture given to the
// base class are the same file.
std::filesystem::path RoomSelect::sharedPicture() {
    return pictures::CaptureCamHouse::picturePath(engine().dataPath());
}

void RoomSelect::Captured() {
    // Shown before the file is read, so a missing or unreadable picture leaves the panel up
    // without a new preview.
    showSharePanel();
    const auto file = sharedPicture();
    std::error_code ec;
    if (!std::filesystem::exists(file, ec))
        return;
    std::string error;
    auto picture = platform::readPngFile(file, &error);
    if (!picture) {
        platform::Log::info("House picture not readable: " + error);
        return;
    }
    // The preview is the picture stretched to a square, standing on the middle of its bottom edge.
    auto square = std::make_shared<platform::Image>(
        platform::rescaleBilinear(*picture, kHouseSide, kHouseSide, picture->format));
    // At one pixel a unit the sprite measures 1024 x 1024 units, whatever the proportions of the
    // file.
    showCaptured(platform::Sprite::fromImage(file.string(), std::move(square), {0, 0, kHouseSide, kHouseSide},
                                             {0.5f, 0.0f}, 1));
}

void RoomSelect::galleryFolderFound() {
    platform::Log::info("ok1");
}

// Any other message passes without a log line.
void RoomSelect::messageShowing(Message message) {
    if (message == Message::notSaved)
        platform::Log::info("err");
    else if (message == Message::shared)
        platform::Log::info("ok");
}

}  // namespace shell
