#include "shell/room_select.hpp"

#include <nlohmann/json.hpp>
#include <system_error>
#include <vector>

#include "pictures/capture_cam.hpp"
#include "pictures/capture_cam_house.hpp"
#include "pictures/share.hpp"
#include "platform/atomic_file.hpp"
#include "platform/camera.hpp"
#include "platform/engine.hpp"
#include "platform/image_rescale.hpp"
#include "platform/json_fields.hpp"
#include "platform/log.hpp"
#include "platform/png_codec.hpp"
#include "platform/scene_loader.hpp"
#include "platform/sprite.hpp"
#include "platform/sprite_renderer.hpp"
#include "platform/ui/image_widget.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text_widget.hpp"
#include "room/interfejs.hpp"
#include "room/room_file.hpp"
#include "services/input.hpp"
#include "services/morvane_cms.hpp"
#include "shell/audio_system.hpp"
#include "shell/btn_click.hpp"
#include "shell/parental_gate.hpp"
#include "shell/room_shots_strip.hpp"

namespace shell {

namespace {
constexpr const char* kHandler = "EvtOnBtnClick";
constexpr int kRooms = 4;
constexpr int kHouseSide = 1024;
// The names under which this screen's panels hold the click gate.
constexpr const char* kResetOwner = "MenuResetConfirm";
constexpr const char* kShareOwner = "MenuShare";
constexpr const char* kInfoOwner = "MenuInfo";

RoomSelect::Panel requirePanel(platform::World& world, const char* name) {
    platform::GameObject* o = world.find(name);
    if (!o || !o->getComponent<platform::ui::RectTransform>())
        throw platform::SceneError(std::string("scene \"room_select\": RoomSelect needs the panel \"") +
                                   name + "\"");
    return o->getHandle<platform::ui::RectTransform>();
}

void place(const RoomSelect::Panel& panel, platform::Vec2 at) {
    if (panel)
        panel->anchoredPosition = at;
}

/// The two images of room n: the button's own and the second one elsewhere on the screen.
std::vector<platform::SpriteRenderer*> roomImages(platform::World& world, int n) {
    std::vector<platform::SpriteRenderer*> images;
    for (const std::string& name : {"btnRoom" + std::to_string(n), "select room_btn" + std::to_string(n)})
        if (platform::GameObject* o = world.find(name))
            if (auto* image = o->getComponent<platform::SpriteRenderer>())
                images.push_back(image);
    return images;
}
}  // namespace

RoomSelect::~RoomSelect() {
    // The event outlives the scene; a handler left on it would call into a screen that is gone.
    BtnClick::OnBtnClick.withdrawAll(this);
}

void RoomSelect::awake() {
    bind("btnBackClick", [this] { btnBackClick(); });
    bind("btnResetClick", [this] { btnResetClick(); });
    bind("btnResetYesClick", [this] { btnResetYesClick(); });
    bind("btnResetNoClick", [this] { btnResetNoClick(); });
    bind("btnInfoOKClick", [this] { btnInfoOKClick(); });
    bind("ShowBanner", [this] { ShowBanner(); });
    bind("LoadRoomShots", [this] { LoadRoomShots(); });
    bind("btnShareHouseClick", [this] { btnShareHouseClick(); });
    bind("btnSendCick", [this] { btnSendCick(); });
    bind("btnSaveCick", [this] { btnSaveCick(); });
    bind("btnMenuShareCloseClick", [this] { btnMenuShareCloseClick(); });
    bind("ShowMessageOK2", [this] { ShowMessageOK2(); });
    bind("ShowMessageError2", [this] { ShowMessageError2(); });
    bind("ShowMessageOK", [this] { ShowMessageOK(); });
    bind("ShowMessageError", [this] { ShowMessageError(); });
    if (!bSplash) {
        bSplash = true;
        gameObject().world().loadScene("splashScreen");
    }
}

void RoomSelect::configure(const nlohmann::json& fields) {
    thumbPixelsPerUnit = platform::readFloat(fields, "thumbPixelsPerUnit", thumbPixelsPerUnit);
    if (!(thumbPixelsPerUnit > 0))
        throw std::runtime_error("field \"thumbPixelsPerUnit\" must be positive");
}

void RoomSelect::start() {
    platform::World& world = gameObject().world();
    room::Interfejs::SelectedRoom = 0;
    placeRoomShots();
    LoadRoomShots();
    MenuResetConfirm = requirePanel(world, "MenuResetConfirm");
    MenuShare = requirePanel(world, "MenuShare");
    MenuInfo = requirePanel(world, "MenuInfo");
    for (const Panel* panel : {&MenuResetConfirm, &MenuShare, &MenuInfo}) place(*panel, hidePos);
    platform::GameObject* text = world.find("txtInfo");
    if (!text || !text->getComponent<platform::ui::TextWidget>())
        throw platform::SceneError("scene \"room_select\": RoomSelect needs the text \"txtInfo\"");
    txtInfo = text->getHandle<platform::ui::TextWidget>();
    if (platform::GameObject* send = world.find("btnSend"))
        btnSend = send->handle();
    BtnClick::OnBtnClick.subscribe(this, kHandler, [this](platform::GameObject& b) { EvtOnBtnClick(b); });
    if (platform::GameObject* o = world.find("AUDIO"))
        audio = o->getHandle<AudioSystem>();
}

void RoomSelect::onScreenChanged() {
    placeRoomShots();
}

void RoomSelect::placeRoomShots() {
    platform::World& world = gameObject().world();
    platform::GameObject* main = world.find("Main Camera");
    const platform::Camera* camera = main ? main->getComponent<platform::Camera>() : nullptr;
    const platform::Screen& screen = engine().screen();
    if (!camera || screen.height <= 0)
        return;
    const float half = camera->orthographicSize;
    const auto places = RoomShotsStrip::places(half, screen.bannerHeight() * 2 * half / screen.height);
    for (int n = 1; n <= kRooms; ++n)
        if (platform::GameObject* o = world.find("select room_btn" + std::to_string(n))) {
            const platform::Vec2 at = places[static_cast<std::size_t>(n - 1)];
            o->setPosition({main->position().x + at.x, main->position().y + at.y, o->position().z});
        }
}

void RoomSelect::update() {
    if (services::Input::GetKeyDown(platform::KeyCode::Escape)) {
        if (ParentalGate* gate = ParentalGate::of(gameObject().world()); gate && gate->bMenuParentalGate)
            gate->btnGateCloseClick();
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
            audio = o->getHandle<AudioSystem>();
}

void RoomSelect::playClick() {
    if (audio)
        audio->PlayBtnClick();
}

std::shared_ptr<const platform::Sprite> RoomSelect::thumbnail(int n) {
    const auto path = pictures::CaptureCam::thumbnailPath(engine().dataPath(), n);
    std::error_code ec;
    if (!std::filesystem::exists(path, ec) && !ec)
        return nullptr;
    constexpr int w = pictures::CaptureCam::kThumbWidth, h = pictures::CaptureCam::kThumbHeight;
    std::string error;
    const auto size = platform::readPngSize(path, &error);
    if (!size && error.rfind("cannot read", 0) == 0) {
        platform::Log::info("Thumbnail not readable: " + path.string() + ": " + error);
        return nullptr;
    }
    // Only a picture of the thumbnail's own size fills the sprite's rectangle; anything else (damaged,
    // cut short, another size) counts as no thumbnail. The size is known from the header, so a huge
    // picture is turned down without being decoded.
    auto image = size && *size == std::pair{w, h} ? platform::readPngFile(path, &error) : std::nullopt;
    if (!image || image->width != w || image->height != h) {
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
        if (auto sprite = thumbnail(n)) {
            for (platform::SpriteRenderer* image : images) {
                image->sprite = sprite;
                image->color = platform::Color::white();
            }
            platform::Log::info("Fajl postoji na putanji : " + path);
        } else if (std::error_code ec; !std::filesystem::exists(path, ec) && !ec) {
            platform::Log::info("Fajl ne postoji na putanji : " + path);
        }
    }
}

void RoomSelect::EvtOnBtnClick(platform::GameObject& _button) {
    if (!BtnClick::bEnabled || _button.name().empty())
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
    room::Interfejs::SelectedRoom = selectedRoom;
    BtnClick::OnBtnClick.withdraw(this, kHandler);
    gameObject().world().loadScene("igra");
}

void RoomSelect::btnBackClick() {
    playClick();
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
    bMenuRestet = true;
    BtnClick::bEnabled.take(kResetOwner);
}

void RoomSelect::btnResetYesClick() {
    playClick();
    const auto& data = engine().dataPath();
    std::error_code ec;
    for (int n = 1; n <= kRooms; ++n) {
        const auto file = room::roomFilePath(data, n);
        if (std::filesystem::exists(file, ec))
            std::filesystem::remove(file, ec);
        // Damaged room files set aside when the room was opened go too: an emptied house starts clean.
        for (const auto& aside : platform::setAsideCopies(file)) std::filesystem::remove(aside, ec);
        const auto thumb = pictures::CaptureCam::thumbnailPath(data, n);
        if (std::filesystem::exists(thumb, ec)) {
            for (platform::SpriteRenderer* image : roomImages(gameObject().world(), n)) {
                image->sprite = nullptr;
                image->color = {0, 0, 0, 0};
            }
            std::filesystem::remove(thumb, ec);
        }
    }
    LoadRoomShots();
    place(MenuResetConfirm, hidePos);
    bMenuRestet = false;
    BtnClick::bEnabled.release(kResetOwner);
}

void RoomSelect::btnResetNoClick() {
    playClick();
    bMenuRestet = false;
    place(MenuResetConfirm, hidePos);
    BtnClick::bEnabled.release(kResetOwner);
}

void RoomSelect::btnInfoOKClick() {
    playClick();
    place(MenuInfo, hidePos);
    bMenuInfo = false;
    BtnClick::bEnabled.release(kInfoOwner);
}

void RoomSelect::btnShareHouseClick() {
    if (audio)
        audio->PlayCameraClick();
    bMenuShare = true;
    if (platform::GameObject* o = gameObject().world().find("ScreenCaptureCam"))
        if (auto* capture = o->getComponent<pictures::CaptureCamHouse>())
            capture->startRoutine(capture->cCaptureScreen());
}

void RoomSelect::Captured() {
    BtnClick::bEnabled.take(kShareOwner);
    place(MenuShare, {0, 0});
    const auto file = pictures::CaptureCamHouse::picturePath(engine().dataPath());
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
    auto sprite = platform::Sprite::fromImage(file.string(), std::move(square),
                                              {0, 0, kHouseSide, kHouseSide}, {0.5f, 0.0f}, 1);
    if (platform::GameObject* o = gameObject().world().find("capturedImage"))
        if (auto* image = o->getComponent<platform::ui::ImageWidget>()) {
            image->sprite = std::move(sprite);
            image->color = platform::Color::white();
        }
}

void RoomSelect::btnSendCick() {
    playClick();
    // The picture goes to another app: a grown-up's step.
    ParentalGate::before(gameObject().world(), [this] {
        pictures::Share::ShareScreenshot(
            engine(), pictures::CaptureCamHouse::picturePath(engine().dataPath()).string());
        place(MenuShare, hidePos);
        bMenuShare = false;
        BtnClick::bEnabled.release(kShareOwner);
    });
}

void RoomSelect::btnSaveCick() {
    playClick();
    pictures::GallerySave save;
    save.capture = pictures::CaptureCamHouse::picturePath(engine().dataPath());
    save.prefix = "/doll_house_";
    bool folder = false;
    save.folderFound = [] { platform::Log::info("ok1"); };
    save.saved = [this, &folder] {
        folder = true;
        ShowMessageOK2();
    };
    save.problem = [this, &folder] {
        folder = true;
        ShowMessageError2();
    };
    save.hidePanel = [this] {
        place(MenuShare, hidePos);
        bMenuShare = false;
        // The message to come holds the gate from here.
        BtnClick::bEnabled.take(kInfoOwner);
        BtnClick::bEnabled.release(kShareOwner);
    };
    pictures::saveToGallery(engine(), save);
    // Without a gallery no message comes to open the gate again, and the rooms would stay dead.
    if (!folder)
        BtnClick::bEnabled.release(kInfoOwner);
}

void RoomSelect::btnMenuShareCloseClick() {
    playClick();
    place(MenuShare, hidePos);
    bMenuShare = false;
    BtnClick::bEnabled.release(kShareOwner);
}

void RoomSelect::showMessage(const char* logLine, const char* text, bool gateOpen) {
    if (logLine)
        platform::Log::info(logLine);
    btnMenuShareCloseClick();
    place(MenuInfo, {0, 0});
    bMenuInfo = true;
    if (txtInfo)
        txtInfo->setText(text);
    if (gateOpen)
        BtnClick::bEnabled.release(kInfoOwner);
    else
        BtnClick::bEnabled.take(kInfoOwner);
}

void RoomSelect::ShowMessageOK2() {
    showMessage(nullptr, "PICTURE SAVED SUCCESSFULLY!", true);
}
void RoomSelect::ShowMessageError2() {
    showMessage("err", "PROBLEM WITH SAVING PICTURE.", false);
}
void RoomSelect::ShowMessageOK() {
    showMessage("ok", "PICTURE SHARED SUCCESSFULLY!", false);
}
void RoomSelect::ShowMessageError() {
    showMessage(nullptr, "PROBLEM WITH SHARING PICTURE.", true);
}

}  // namespace shell
