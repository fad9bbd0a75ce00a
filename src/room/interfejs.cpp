/*
 * Runs the controls of the room screen: the group and item menus, the scroll arrows, the alert,
 * sharing, the back key, and saving with a thumbnail on leaving or pausing. Choosing a group fills
 * the strip with buttons named after catalogue keys, and a click on an unlocked one hands its name
 * to Furniture::CreateItem, whose refusal brings up the alert. The two menus trade places by
 * moving between hidePos and the origin. The arrows only set the values of a scroll, which update
 * then carries out over the following frames.
 */
#include "room/interfejs.hpp"

#include <charconv>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "pictures/capture_cam.hpp"
#include "platform/images/sprite.hpp"
#include "platform/os/log.hpp"
#include "platform/scene/camera.hpp"
#include "platform/scene/engine.hpp"
#include "platform/scene/json_fields.hpp"
#include "platform/scene/object_template.hpp"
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
#include "services/parental_gate.hpp"
#include "services/run_state.hpp"

namespace room {

namespace {

using platform::GameObject;
using platform::ui::Button;
using platform::ui::RectTransform;

/// A button's picture is this far in front of the camera when its room point is taken.
constexpr float kButtonDistance = 10;

constexpr std::string_view kRequiredBy = "scene \"igra\": Interfejs";

/// n in decimal, with a leading zero below 10 ("M03_07").
std::string twoDigits(int n) {
    // Enough for the longest 32-bit int with its sign and the terminator, 12 characters. The width
    // is a minimum, so 123 stays "123".
    char text[16];
    std::snprintf(text, sizeof text, "%02d", n);
    return text;
}

// The result points into the text passed in, which must therefore outlive it. Text made of white
// space alone gives an empty view.
std::string_view trimmed(std::string_view s) {
    const auto first = s.find_first_not_of(" \t\r\n\f\v");
    if (first == std::string_view::npos)
        return {};
    return s.substr(first, s.find_last_not_of(" \t\r\n\f\v") - first + 1);
}

// Sets both values together; a caller that wants to change one passes in the group's current value
// for the other, as ShowItemsMenu does.
void setGroup(const platform::ComponentHandle<platform::ui::WidgetGroup>& group, float alpha,
              bool interactable) {
    group->alpha = alpha;
    group->interactable = interactable;
}

}  // namespace

// The room has no sprite buttons, so its panels hold no click gate; its share panel stays up after a
// send.
Interfejs::Interfejs() : ShareScreen({.afterSend = ClosedPanel::leftInPlace, .gate = nullptr}) {}

void Interfejs::awake() {
    bind("btnMainMenu", [this] { btnMainMenu(); });
    bind("btnGroupSelected", [this](const std::string& name) { btnGroupSelected(name); });
    bind("btnLockedItemClicked", [this] { btnLockedItemClicked(); });
    bind("btnScrollLeft", [this] { btnScrollLeft(); });
    bind("btnScrollRight", [this] { btnScrollRight(); });
    bind("HideNative", [this] { HideNative(); });
    bind("btnBackClick", [this] { btnBackClick(); });
    bind("btnShareRoomClick", [this] { btnShareRoomClick(); });
    bind("btnAlertOKClick", [this] { btnAlertOKClick(); });
    bindSharePanels();
    // The flag is kept in RunState, outside this component, so the next time the room wakes it is
    // already set and the splash screen is not loaded again.
    if (!services::RunState::bSplash.Interfejs) {
        services::RunState::bSplash.Interfejs = true;
        gameObject().world().loadScene("splashScreen");
    }
}

void Interfejs::start() {
    platform::World& world = gameObject().world();
    furniture = gameObject().getHandle<Furniture>();
    MENI_GRUPE = world.require<platform::ui::WidgetGroup>("MeniGrupe", kRequiredBy);
    MENI_ITEMI = world.require<platform::ui::WidgetGroup>("MeniItemi", kRequiredBy);
    HiddenBtns = world.require<platform::ui::WidgetGroup>("HiddenBtns", kRequiredBy);
    nativeHolder = world.require<RectTransform>("NativePoolHolder", kRequiredBy).object();
    // Needs both menu groups and nativeHolder, so it has to come after the lookups above. No item
    // buttons exist yet, so its loop has nothing to put away.
    btnMainMenu();
    scrollMeni = world.require<platform::ui::ScrollView>("ScrollMeni", kRequiredBy);
    scrollMeni->setHorizontalNormalizedPosition(0);
    scrollContent = world.require<RectTransform>("scrollContent", kRequiredBy).object();
    ALERT = world.require<RectTransform>("Alert", kRequiredBy, "panel");
    setUpSharePanels(kRequiredBy, {&ALERT});
    // Without the sheet this list is not filled, and ShowItemsMenu leaves out an entry whose
    // picture it cannot find there.
    if (auto sheet = engine().resources().tryLoad<platform::SpriteSheet>("MenuItems/ikone"))
        ItemiSprites = sheet->sprites;
}

void Interfejs::update() {
    // One press takes one step back, in this order: the parental check, the share menu, the alert,
    // the info panel, and with none of them open, the room itself.
    if (services::Input::GetKeyDown(platform::KeyCode::Escape)) {
        playClick();
        if (services::ParentalGate::closeOnBack(gameObject().world()))
            ;  // the check was up: closing it is the whole step
        else if (bMenuShare)
            btnMenuShareCloseClick();
        else if (bAlert)
            btnAlertOKClick();
        else if (bMenuInfo)
            btnInfoOKClick();
        else
            btnBackClick();
    }
    // scrollTime grows by 2 per second, so a page takes half a second. From 0.2 with a step of
    // 0.5, a quarter of a second brings scrollTime to 0.5 and the strip to 0.45. Past 1 the strip
    // is left to the player.
    if (scrollTime <= 1) {
        scrollTime += 2 * engine().time().deltaTime();
        float position = horPosStartVal + scrollTime * horPosSetVal;
        // pageStep divides by a range that can be 0, which makes the step infinite; multiplied by
        // a scrollTime of 0 that is NaN. NaN fails every comparison, so the negated test catches
        // it where position < 0 would not.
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
    // The room's file goes to the disk on a worker while the thumbnail is drawn: the flush's wait for the
    // disk then holds up neither the way out nor the pause. It is waited for and reported whatever becomes
    // of the thumbnail.
    Furniture::PendingSave saved = furniture ? furniture->startSave() : Furniture::PendingSave{};
    if (pictures::CaptureCam* capture = captureCam())
        capture->CaptureScreenOnPause();
    saved.wait();
}

pictures::CaptureCam* Interfejs::captureCam() {
    GameObject* o = gameObject().world().find("ScreenCaptureCam");
    return o ? o->getComponent<pictures::CaptureCam>() : nullptr;
}

void Interfejs::btnMainMenu() {
    playClick();
    setGroup(MENI_ITEMI, 0, false);
    MENI_ITEMI.object()->getComponent<RectTransform>()->anchoredPosition = hidePos;
    setGroup(MENI_GRUPE, 1, true);
    MENI_GRUPE.object()->getComponent<RectTransform>()->anchoredPosition = {0, 0};
    HideNative();
    // The buttons are put away under HiddenBtns, not destroyed, because ShowItemsMenu takes them
    // up again by index for the next group.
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
    // The first character is dropped whatever it is and the rest must be a number: "G07" selects
    // group 7.
    const std::string_view number = trimmed(std::string_view(btnName).substr(1));
    int group = 0;
    const char* first = number.data();
    // std::from_chars accepts a minus but no plus, so a leading plus is stepped over here.
    if (!number.empty() && number.front() == '+')
        ++first;
    const auto [end, ec] = std::from_chars(first, number.data() + number.size(), group);
    // The number must use up the whole text: "G7x" stops at the x, and the menu stays as it was.
    if (number.empty() || ec != std::errc() || end != number.data() + number.size())
        return;
    SelectedMenu = group;
    ShowItemsMenu();
}

// Every button counts once for itself and once more as its share of a gap three buttons wide after
// each three. Six buttons of 100 give 600 + 2 * 300 = 1200. The division is in floats, so four
// give 800 with no rounding to whole threes.
float Interfejs::stripWidth(int n, float width) {
    const float count = static_cast<float>(n);
    return count * width + count / 3 * (width * 3);
}

// The step is the visible part of the strip as a share of the distance it can scroll. Width 1000,
// scale 1, content 2600 and arrows of 150 give a view of 600 and a range of 2000: 0.3 to the
// right, -0.3 to the left.
float Interfejs::pageStep(float width, float scale, float contentSize, float arrowWidth, bool right) {
    const float view = width - scale * (arrowWidth * 2 + 100);
    const float range = scale * contentSize - view;
    return right ? view / range : -(view / range);
}

void Interfejs::ShowItemsMenu() {
    // Input and position change at once while each group keeps its alpha; the alphas follow at the
    // end, when the buttons are ready to be seen.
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
    // The scale is kept for pageStep, which needs it to compare canvas units with the screen's
    // width. Without a canvas the previous value stays.
    if (GameObject* canvas = gameObject().world().find("Canvas"))
        if (auto* c = canvas->getComponent<platform::ui::Canvas>())
            scaleFactor = c->scaleFactor();
    scrollMeni->setHorizontalNormalizedPosition(0);

    for (int k = 1; k <= n; ++k) {
        const std::string key = prefix + twoDigits(k);
        if (!entries.contains(key))
            continue;
        const catalogue::MenuItemData& entry = *entries.get(key);
        // Buttons made for earlier groups are used first: with five in the list, items 1 to 5 take
        // those and the sixth gets a new one from the template.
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
            // Otherwise a click would still run the handler of the item this button showed before.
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
        // The name is more than a label: btnItemClicked passes it to CreateItem as the catalogue
        // key.
        o.setName(key);
        if (auto* image = o.getComponent<platform::ui::ImageWidget>()) {
            image->sprite = picture;
            image->color = entry.Locked ? kLockedTint : platform::Color::white();
        }
        if (entry.Locked) {
            button->addClickHandler([this] { btnLockedItemClicked(); });
        } else {
            // The handler keeps a handle and not the Button itself, so a click that comes after
            // the button is gone does nothing.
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
    // The button's centre on the screen becomes a point in the room, so the new item appears at
    // the x of the button pressed. Without a main camera the location keeps its default.
    if (const platform::Camera* camera = platform::Camera::main(gameObject().world())) {
        const platform::Vec2 c = button.rectTransform().screenCenter();
        location = camera->screenToWorldPoint({c.x, c.y, kButtonDistance});
    }
    if (!furniture || !furniture->CreateItem(button.gameObject().name(), SelectedMenu, location))
        ShowAlert();
}

void Interfejs::ShowAlert() {
    place(ALERT, {0, 0});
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
    // Resetting the time restarts the scroll in update. It begins at the strip's present position,
    // so a press during a scroll starts a new page from there.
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

// Save writes on this thread, so the room's file is written, or its failure reported, before the
// room selection starts to load.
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
    sharePanelAsked();
    if (pictures::CaptureCam* capture = captureCam())
        capture->startRoutine(capture->cCaptureScreen());
    if (auto* cms = services::MorvaneCMS::Instance(engine()))
        cms->ShowAd("Photo");
}

std::filesystem::path Interfejs::sharedPicture() {
    return pictures::CaptureCam::sharePath(engine().dataPath());
}

void Interfejs::sharePanelClosed() {
    if (auto* cms = services::MorvaneCMS::Instance(engine()))
        cms->HideBanner();
}

void Interfejs::Captured(int tw, int th, std::shared_ptr<const platform::Image> image) {
    // The panel comes up first, so a capture that left no file or no image still opens it, only
    // without the picture.
    showSharePanel();
    std::error_code ec;
    if (!std::filesystem::exists(sharedPicture(), ec) || !image)
        return;
    // tw and th serve only to work out the height; the width of the shown picture is fixed at
    // kShareWidth.
    const int h = pictures::CaptureCam::shareHeight(tw, th);
    showCaptured(platform::Sprite::fromImage("capturedImage", std::move(image),
                                             {0, 0, pictures::CaptureCam::kShareWidth, h}, {0.5f, 0.5f}, 1));
}

void Interfejs::btnAlertOKClick() {
    playClick();
    place(ALERT, hidePos);
    bAlert = false;
}

// The current values go in as the fallbacks. btnWidth feeds stripWidth and btnScroleWidth feeds
// pageStep, so both have to match the real widths for a page to scroll by what is visible.
void Interfejs::configure(const nlohmann::json& fields) {
    btnPref = platform::readString(fields, "btnPref", btnPref);
    btnWidth = platform::readFloat(fields, "btnWidth", btnWidth);
    btnScroleWidth = platform::readFloat(fields, "btnScroleWidth", btnScroleWidth);
}

}  // namespace room
