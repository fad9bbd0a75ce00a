#include "room/interfejs.hpp"

#include <charconv>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "pictures/capture_cam.hpp"
#include "pictures/share.hpp"
#include "platform/camera.hpp"
#include "platform/engine.hpp"
#include "platform/json_fields.hpp"
#include "platform/log.hpp"
#include "platform/object_template.hpp"
#include "platform/sprite.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/image_widget.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/scroll_view.hpp"
#include "platform/ui/text_widget.hpp"
#include "platform/ui/widget_group.hpp"
#include "room/furniture.hpp"
#include "services/input.hpp"
#include "services/morvane_cms.hpp"
#include "shell/audio_system.hpp"
#include "shell/parental_gate.hpp"

namespace room {

namespace {

using platform::GameObject;
using platform::ui::Button;
using platform::ui::RectTransform;

/// A button's picture is this far in front of the camera when its room point is taken.
constexpr float kButtonDistance = 10;

template <class T>
platform::ComponentHandle<T> require(platform::World& world, const char* name) {
    GameObject* o = world.find(name);
    if (!o || !o->getComponent<T>())
        throw platform::SceneError("scene \"igra\": Interfejs needs the object \"" + std::string(name) +
                                   "\"");
    return o->getHandle<T>();
}

/// n in decimal, with a leading zero below 10 ("M03_07").
std::string twoDigits(int n) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d", n);
    return text;
}

std::string_view trimmed(std::string_view s) {
    const auto first = s.find_first_not_of(" \t\r\n\f\v");
    if (first == std::string_view::npos)
        return {};
    return s.substr(first, s.find_last_not_of(" \t\r\n\f\v") - first + 1);
}

void setAnchored(const platform::ComponentHandle<RectTransform>& rect, platform::Vec2 position) {
    if (rect)
        rect->anchoredPosition = position;
}

void setGroup(const platform::ComponentHandle<platform::ui::WidgetGroup>& group, float alpha,
              bool interactable) {
    group->alpha = alpha;
    group->interactable = interactable;
}

}  // namespace

void Interfejs::awake() {
    bind("btnMainMenu", [this] { btnMainMenu(); });
    bind("btnGroupSelected", [this](const std::string& name) { btnGroupSelected(name); });
    bind("btnLockedItemClicked", [this] { btnLockedItemClicked(); });
    bind("btnScrollLeft", [this] { btnScrollLeft(); });
    bind("btnScrollRight", [this] { btnScrollRight(); });
    bind("HideNative", [this] { HideNative(); });
    bind("btnBackClick", [this] { btnBackClick(); });
    bind("btnShareRoomClick", [this] { btnShareRoomClick(); });
    bind("btnSendCick", [this] { btnSendCick(); });
    bind("btnSaveCick", [this] { btnSaveCick(); });
    bind("btnMenuShareCloseClick", [this] { btnMenuShareCloseClick(); });
    bind("btnAlertOKClick", [this] { btnAlertOKClick(); });
    bind("btnInfoOKClick", [this] { btnInfoOKClick(); });
    bind("ShowMessageOK2", [this] { ShowMessageOK2(); });
    bind("ShowMessageError2", [this] { ShowMessageError2(); });
    bind("ShowMessageOK", [this] { ShowMessageOK(); });
    bind("ShowMessageError", [this] { ShowMessageError(); });
    if (!bSplash) {
        bSplash = true;
        gameObject().world().loadScene("splashScreen");
    }
}

void Interfejs::start() {
    platform::World& world = gameObject().world();
    furniture = gameObject().getHandle<Furniture>();
    MENI_GRUPE = require<platform::ui::WidgetGroup>(world, "MeniGrupe");
    MENI_ITEMI = require<platform::ui::WidgetGroup>(world, "MeniItemi");
    HiddenBtns = require<platform::ui::WidgetGroup>(world, "HiddenBtns");
    nativeHolder = require<RectTransform>(world, "NativePoolHolder").object();
    btnMainMenu();
    scrollMeni = require<platform::ui::ScrollView>(world, "ScrollMeni");
    scrollMeni->setHorizontalNormalizedPosition(0);
    scrollContent = require<RectTransform>(world, "scrollContent").object();
    ALERT = require<RectTransform>(world, "Alert");
    MenuShare = require<RectTransform>(world, "MenuShare");
    MenuInfo = require<RectTransform>(world, "MenuInfo");
    for (const auto* panel : {&ALERT, &MenuShare, &MenuInfo}) setAnchored(*panel, hidePos);
    txtInfo = require<platform::ui::TextWidget>(world, "txtInfo");
    if (auto sheet = engine().resources().tryLoad<platform::SpriteSheet>("MenuItems/ikone"))
        ItemiSprites = sheet->sprites;
    if (GameObject* o = world.find("AUDIO"))
        audio = o->getHandle<shell::AudioSystem>();
}

void Interfejs::update() {
    if (services::Input::GetKeyDown(platform::KeyCode::Escape)) {
        playClick();
        if (shell::ParentalGate* gate = shell::ParentalGate::of(gameObject().world());
            gate && gate->bMenuParentalGate)
            gate->btnGateCloseClick();
        else if (bMenuShare)
            btnMenuShareCloseClick();
        else if (bAlert)
            btnAlertOKClick();
        else if (bMenuInfo)
            btnInfoOKClick();
        else
            btnBackClick();
    }
    if (scrollTime <= 1) {
        scrollTime += 2 * engine().time().deltaTime();
        float position = horPosStartVal + scrollTime * horPosSetVal;
        if (!(position >= 0))
            position = 0;  // NaN too
        if (position > 1)
            position = 1;
        if (scrollMeni)
            scrollMeni->setHorizontalNormalizedPosition(position);
    }
}

void Interfejs::onApplicationPause(bool paused) {
    if (!paused)
        return;
    if (furniture)
        furniture->Save();
    if (pictures::CaptureCam* capture = captureCam())
        capture->CaptureScreenOnPause();
}

pictures::CaptureCam* Interfejs::captureCam() {
    GameObject* o = gameObject().world().find("ScreenCaptureCam");
    return o ? o->getComponent<pictures::CaptureCam>() : nullptr;
}

void Interfejs::playClick() {
    if (audio)
        audio->PlayBtnClick();
}

void Interfejs::btnMainMenu() {
    playClick();
    setGroup(MENI_ITEMI, 0, false);
    MENI_ITEMI.object()->getComponent<RectTransform>()->anchoredPosition = hidePos;
    setGroup(MENI_GRUPE, 1, true);
    MENI_GRUPE.object()->getComponent<RectTransform>()->anchoredPosition = {0, 0};
    HideNative();
    for (const auto& button : itemButtons) {
        if (!button)
            continue;
        button.object()->setParent(HiddenBtns.object().get());
        button->rectTransform().anchoredPosition = {0, 0};
    }
}

void Interfejs::btnGroupSelected(const std::string& btnName) {
    playClick();
    if (btnName.empty())
        return;
    const std::string_view number = trimmed(std::string_view(btnName).substr(1));
    int group = 0;
    const char* first = number.data();
    if (!number.empty() && number.front() == '+')
        ++first;
    const auto [end, ec] = std::from_chars(first, number.data() + number.size(), group);
    if (number.empty() || ec != std::errc() || end != number.data() + number.size())
        return;
    SelectedMenu = group;
    ShowItemsMenu();
}

float Interfejs::stripWidth(int n, float width) {
    const float count = static_cast<float>(n);
    return count * width + count / 3 * (width * 3);
}

float Interfejs::pageStep(float width, float scale, float contentSize, float arrowWidth, bool right) {
    const float view = width - scale * (arrowWidth * 2 + 100);
    const float range = scale * contentSize - view;
    return right ? view / range : -(view / range);
}

void Interfejs::ShowItemsMenu() {
    setGroup(MENI_ITEMI, MENI_ITEMI->alpha, true);
    setGroup(MENI_GRUPE, MENI_GRUPE->alpha, false);
    MENI_ITEMI.object()->getComponent<RectTransform>()->anchoredPosition = {0, 0};
    MENI_GRUPE.object()->getComponent<RectTransform>()->anchoredPosition = hidePos;

    const catalogue::ItemDictionary entries = mi.ReturmMenu(SelectedMenu);
    std::string prefix = "M";
    prefix += twoDigits(SelectedMenu);
    prefix += '_';
    const int n = static_cast<int>(entries.size());
    scrollContentSize = stripWidth(n, btnWidth);
    if (GameObject* canvas = gameObject().world().find("Canvas"))
        if (auto* c = canvas->getComponent<platform::ui::Canvas>())
            scaleFactor = c->scaleFactor();
    scrollMeni->setHorizontalNormalizedPosition(0);

    for (int k = 1; k <= n; ++k) {
        const std::string key = prefix + twoDigits(k);
        if (!entries.contains(key))
            continue;
        const catalogue::MenuItemData& entry = *entries.get(key);
        const bool reuse = itemButtons.size() >= static_cast<std::size_t>(k);
        std::shared_ptr<const platform::Sprite> picture;
        for (const auto& sprite : ItemiSprites) {
            if (reuse ? sprite.name == entry.ButtonImgName
                      : trimmed(sprite.name) == trimmed(entry.ButtonImgName)) {
                picture = sprite.sprite;
                break;
            }
        }
        if (!picture) {
            platform::Log::info("GRESKA: " + std::to_string(k));
            continue;
        }
        Button* button = nullptr;
        if (reuse) {
            button = itemButtons[static_cast<std::size_t>(k - 1)].get();
            if (!button)
                continue;
            button->removeAllClickHandlers();
        } else {
            auto t = engine().resources().load<platform::ObjectTemplate>(btnPref);
            GameObject& copy = engine().scenes().instantiate(*t, gameObject().world(), scrollContent.get());
            button = copy.getComponent<Button>();
            if (!button)
                throw platform::SceneError("template \"" + btnPref + "\": an item button needs a Button");
        }
        GameObject& o = button->gameObject();
        o.setParent(nullptr);
        o.setParent(scrollContent.get());
        o.localScale = {1, 1, 1};
        o.setName(key);
        if (auto* image = o.getComponent<platform::ui::ImageWidget>()) {
            image->sprite = picture;
            image->color = entry.Locked ? kLockedTint : platform::Color::white();
        }
        if (entry.Locked) {
            button->addClickHandler([this] { btnLockedItemClicked(); });
        } else {
            button->addClickHandler([this, handle = o.getHandle<Button>()] {
                if (handle)
                    btnItemClicked(*handle);
            });
        }
        if (!reuse)
            itemButtons.push_back(o.getHandle<Button>());
    }
    setGroup(MENI_ITEMI, 1, MENI_ITEMI->interactable);
    setGroup(MENI_GRUPE, 0, MENI_GRUPE->interactable);
}

void Interfejs::btnItemClicked(Button& button) {
    playClick();
    platform::Vec3 location;
    if (const platform::Camera* camera = platform::Camera::main(gameObject().world())) {
        const platform::Vec2 c = button.rectTransform().screenCenter();
        location = camera->screenToWorldPoint({c.x, c.y, kButtonDistance});
    }
    if (!furniture || !furniture->CreateItem(button.gameObject().name(), SelectedMenu, location))
        ShowAlert();
}

void Interfejs::ShowAlert() {
    setAnchored(ALERT, {0, 0});
    bAlert = true;
}

void Interfejs::btnLockedItemClicked() {
    playClick();
}

void Interfejs::btnScrollRight() {
    startPageScroll(true);
}

void Interfejs::btnScrollLeft() {
    startPageScroll(false);
}

void Interfejs::startPageScroll(bool right) {
    playClick();
    scrollTime = 0;
    horPosStartVal = scrollMeni->horizontalNormalizedPosition();
    horPosSetVal = pageStep(static_cast<float>(engine().screen().width), scaleFactor, scrollContentSize,
                            btnScroleWidth, right);
}

void Interfejs::HideNative() {
    for (const auto& slot : nativeButtons)
        if (GameObject* o = slot.get())
            o->setParent(nativeHolder.get());
}

void Interfejs::btnBackClick() {
    playClick();
    if (pictures::CaptureCam* capture = captureCam())
        capture->startRoutine(capture->cCaptureScreenOnExit());
    startRoutine(Back());
}

platform::Routine Interfejs::Back() {
    co_await platform::WaitSeconds{0.1};
    if (furniture)
        furniture->Save();
    co_await platform::WaitSeconds{0.1};
    // The room selection shows the thumbnail, so it is on disk before the way there starts.
    if (pictures::CaptureCam* capture = captureCam())
        capture->finishPicture();
    if (auto* cms = services::MorvaneCMS::Instance(engine())) {
        cms->ShowBanner("Banner");
        cms->InitializeLoading("room_select", "Back", true);
    }
}

void Interfejs::btnShareRoomClick() {
    if (audio)
        audio->PlayCameraClick();
    bMenuShare = true;
    if (pictures::CaptureCam* capture = captureCam())
        capture->startRoutine(capture->cCaptureScreen());
    if (auto* cms = services::MorvaneCMS::Instance(engine()))
        cms->ShowAd("Photo");
}

void Interfejs::btnSendCick() {
    playClick();
    // The picture goes to another app: a grown-up's step.
    shell::ParentalGate::before(gameObject().world(), [this] {
        pictures::Share::ShareScreenshot(engine(),
                                         pictures::CaptureCam::sharePath(engine().dataPath()).string());
        bMenuShare = false;
        if (auto* cms = services::MorvaneCMS::Instance(engine()))
            cms->HideBanner();
    });
}

void Interfejs::btnSaveCick() {
    playClick();
    pictures::GallerySave save;
    save.capture = pictures::CaptureCam::sharePath(engine().dataPath());
    save.prefix = "/room_";
    save.saved = [this] { ShowMessageOK2(); };
    save.problem = [this] { ShowMessageError2(); };
    save.hidePanel = [this] {
        setAnchored(MenuShare, hidePos);
        bMenuShare = false;
    };
    pictures::saveToGallery(engine(), save);
}

void Interfejs::Captured(int tw, int th, std::shared_ptr<const platform::Image> image) {
    setAnchored(MenuShare, {0, 0});
    std::error_code ec;
    if (!std::filesystem::exists(pictures::CaptureCam::sharePath(engine().dataPath()), ec) || !image)
        return;
    const int h = pictures::CaptureCam::shareHeight(tw, th);
    auto sprite = platform::Sprite::fromImage("capturedImage", std::move(image),
                                              {0, 0, pictures::CaptureCam::kShareWidth, h}, {0.5f, 0.5f}, 1);
    if (GameObject* o = gameObject().world().find("capturedImage"))
        if (auto* picture = o->getComponent<platform::ui::ImageWidget>()) {
            picture->sprite = std::move(sprite);
            picture->color = platform::Color::white();
        }
}

void Interfejs::btnMenuShareCloseClick() {
    playClick();
    setAnchored(MenuShare, hidePos);
    bMenuShare = false;
    if (auto* cms = services::MorvaneCMS::Instance(engine()))
        cms->HideBanner();
}

void Interfejs::btnAlertOKClick() {
    playClick();
    setAnchored(ALERT, hidePos);
    bAlert = false;
}

void Interfejs::btnInfoOKClick() {
    playClick();
    setAnchored(MenuInfo, hidePos);
    bMenuInfo = false;
}

void Interfejs::showMessage(const char* text) {
    btnMenuShareCloseClick();
    setAnchored(MenuInfo, {0, 0});
    bMenuInfo = true;
    if (txtInfo)
        txtInfo->setText(text);
}

void Interfejs::ShowMessageOK2() {
    showMessage("PICTURE SAVED SUCCESSFULLY!");
}
void Interfejs::ShowMessageError2() {
    showMessage("PROBLEM WITH SAVING PICTURE.");
}
void Interfejs::ShowMessageOK() {
    showMessage("PICTURE SHARED SUCCESSFULLY!");
}
void Interfejs::ShowMessageError() {
    showMessage("PROBLEM WITH SHARING PICTURE.");
}

void Interfejs::configure(const nlohmann::json& fields) {
    btnPref = platform::readString(fields, "btnPref", btnPref);
    btnWidth = platform::readFloat(fields, "btnWidth", btnWidth);
    btnScroleWidth = platform::readFloat(fields, "btnScroleWidth", btnScroleWidth);
}

}  // namespace room
