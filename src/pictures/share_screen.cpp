/*
 * Runs the share panel and the message panel for the screens that take pictures. A capture reaches
 * the screen through pictureWritten; the screen then raises the share panel, whose buttons send,
 * save or close. A save goes through saveToGallery, whose callbacks come back to showMessage, and
 * that closes the share panel before the message appears. The panel flags and the click gate
 * change along this path, so the order of steps within each method matters. setUpSharePanels has
 * to run before the panels can be moved, since it fills their handles.
 */
#include "pictures/share_screen.hpp"

#include <stdexcept>

#include "pictures/capture_controller.hpp"
#include "pictures/share.hpp"
#include "platform/images/sprite.hpp"
#include "platform/scene/engine.hpp"
#include "platform/scene/game_object.hpp"
#include "platform/scene/world.hpp"
#include "platform/ui/image_widget.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text_widget.hpp"
#include "services/audio_system.hpp"
#include "services/click_gate.hpp"
#include "services/parental_gate.hpp"

namespace pictures {

namespace {
// The names under which the panels hold the click gate.
constexpr const char* kShareOwner = "MenuShare";
constexpr const char* kInfoOwner = "MenuInfo";

struct MessageText {
    /// Its key in the language tables.
    const char* key;
    /// As it shows, the message takes the click gate (true) or lets go of it.
    bool holdsGate;
};

MessageText messageText(ShareScreen::Message message) {
    switch (message) {
        case ShareScreen::Message::saved:
            return {"share.saved", false};
        case ShareScreen::Message::notSaved:
            return {"share.notSaved", true};
        case ShareScreen::Message::shared:
            return {"share.shared", true};
        case ShareScreen::Message::notShared:
            return {"share.notShared", false};
    }
    // Reached only by a value outside the enum. With no default case in the switch, a compiler can
    // warn when a new message is left without a text.
    throw std::logic_error("no text for a share message");
}
}  // namespace

ShareScreen::ShareScreen(Setup setup) : setup_(setup) {}

void ShareScreen::bindSharePanels() {
    bind("btnSendCick", [this] { btnSendCick(); });
    bind("btnSaveCick", [this] { btnSaveCick(); });
    bind("btnMenuShareCloseClick", [this] { btnMenuShareCloseClick(); });
    bind("btnInfoOKClick", [this] { btnInfoOKClick(); });
    bind("ShowMessageOK2", [this] { ShowMessageOK2(); });
    bind("ShowMessageError2", [this] { ShowMessageError2(); });
    bind("ShowMessageOK", [this] { ShowMessageOK(); });
    bind("ShowMessageError", [this] { ShowMessageError(); });
}

// The three required lookups come first, so a missing panel throws before anything has been moved.
// `others` holds addresses of the screen's own handles: the screen must have filled them before
// this call, as place passes over an empty one.
void ShareScreen::setUpSharePanels(std::string_view requiredBy, std::initializer_list<const Panel*> others) {
    platform::World& world = gameObject().world();
    MenuShare = world.require<platform::ui::RectTransform>("MenuShare", requiredBy, "panel");
    MenuInfo = world.require<platform::ui::RectTransform>("MenuInfo", requiredBy, "panel");
    txtInfo = world.require<platform::ui::TextWidget>("txtInfo", requiredBy, "text");
    for (const Panel* panel : others) place(*panel, hidePos);
    place(MenuShare, hidePos);
    place(MenuInfo, hidePos);
    if (platform::GameObject* o = world.find("AUDIO"))
        audio = o->getHandle<services::AudioSystem>();
    // Without the camera object or its capture component nothing is connected, and setup still
    // succeeds. The callback keeps a handle and tests it for each picture, because the capture can
    // report after the screen is gone. Assigning it replaces whatever callback was there before.
    if (platform::GameObject* o = world.find("ScreenCaptureCam"))
        if (auto* capture = o->getComponent<CaptureController>())
            capture->onCaptured = [screen = gameObject().getHandle<ShareScreen>()](
                                      int tw, int th, std::shared_ptr<const platform::Image> picture) {
                if (screen)
                    screen->pictureWritten(tw, th, std::move(picture));
            };
}

void ShareScreen::playClick() {
    if (audio)
        audio->PlayBtnClick();
}

void ShareScreen::place(const Panel& panel, platform::Vec2 position) {
    if (panel)
        panel->anchoredPosition = position;
}

void ShareScreen::sharePanelAsked() {
    if (audio)
        audio->PlayCameraClick();
    // Raised here and not in showSharePanel, so the flag is already true while the picture is
    // still being taken.
    bMenuShare = true;
}

void ShareScreen::takeGate(const char* owner) {
    if (setup_.gate)
        setup_.gate->take(owner);
}

void ShareScreen::releaseGate(const char* owner) {
    if (setup_.gate)
        setup_.gate->release(owner);
}

void ShareScreen::showSharePanel() {
    takeGate(kShareOwner);
    place(MenuShare, {0, 0});
}

// With `leftInPlace` the panel stays visible, yet its flag and its hold on the gate still go. The
// hook runs last, so a screen's own steps find bMenuShare already false.
void ShareScreen::closeSharePanel(ClosedPanel left) {
    if (left == ClosedPanel::hidden)
        place(MenuShare, hidePos);
    bMenuShare = false;
    releaseGate(kShareOwner);
    sharePanelClosed();
}

void ShareScreen::showCaptured(std::shared_ptr<const platform::Sprite> picture) {
    // Looked up by name on each call; if the object or its image widget is missing, the picture is
    // dropped without an error.
    if (platform::GameObject* o = gameObject().world().find("capturedImage"))
        if (auto* image = o->getComponent<platform::ui::ImageWidget>()) {
            image->sprite = std::move(picture);
            image->color = platform::Color::white();
        }
}

void ShareScreen::btnSendCick() {
    playClick();
    // The picture goes to another app: a grown-up's step.
    services::ParentalGate::before(gameObject().world(), [this] {
        // The path is asked for inside the step, so it is the picture current when the check lets
        // the step run, not when the button was tapped. Until then the panel and its flag stay as
        // they were.
        Share::ShareScreenshot(engine(), sharedPicture().string());
        closeSharePanel(setup_.afterSend);
    });
}

void ShareScreen::btnSaveCick() {
    playClick();
    GallerySave save;
    save.capture = sharedPicture();
    save.prefix = galleryPrefix();
    // The callbacks below hold a bare `this`. saveToGallery tests this handle before calling
    // `saved` or `problem`, which may come late; `folderFound` and `hidePanel` run before it
    // returns.
    save.owner = gameObject().handle();
    save.folderFound = [this] { galleryFolderFound(); };
    save.saved = [this] { ShowMessageOK2(); };
    save.problem = [this] { ShowMessageError2(); };
    // Parks the panel without going through closeSharePanel, so sharePanelClosed does not run
    // here. It runs when the message shows, because showMessage closes the share panel itself.
    save.hidePanel = [this] {
        place(MenuShare, hidePos);
        bMenuShare = false;
        // The message to come holds the gate from here.
        takeGate(kInfoOwner);
        // Comes after the take above, so the hand-over has no step at which neither name has asked
        // for the gate.
        releaseGate(kShareOwner);
    };
    // Without a gallery no message comes to open the gate again, and the screen would stay dead.
    if (!saveToGallery(engine(), save))
        releaseGate(kInfoOwner);
}

void ShareScreen::btnMenuShareCloseClick() {
    playClick();
    closeSharePanel(ClosedPanel::hidden);
}

void ShareScreen::btnInfoOKClick() {
    playClick();
    place(MenuInfo, hidePos);
    bMenuInfo = false;
    releaseGate(kInfoOwner);
}

// The hook runs first, while the share panel's state is still untouched. Closing through the
// button's own method also plays the click and runs sharePanelClosed, even when the panel was
// parked earlier by a save.
void ShareScreen::showMessage(Message message) {
    messageShowing(message);
    btnMenuShareCloseClick();
    place(MenuInfo, {0, 0});
    bMenuInfo = true;
    const MessageText shown = messageText(message);
    if (txtInfo)
        txtInfo->setText(engine().language().text(shown.key));
    if (shown.holdsGate)
        takeGate(kInfoOwner);
    else
        releaseGate(kInfoOwner);
}

void ShareScreen::ShowMessageOK2() {
    showMessage(Message::saved);
}
void ShareScreen::ShowMessageError2() {
    showMessage(Message::notSaved);
}
void ShareScreen::ShowMessageOK() {
    showMessage(Message::shared);
}
void ShareScreen::ShowMessageError() {
    showMessage(Message::notShared);
}

}  // namespace pictures
