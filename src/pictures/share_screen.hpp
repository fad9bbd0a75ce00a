#pragma once

#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string_view>

#include "platform/math/math.hpp"
#include "platform/scene/component.hpp"
#include "platform/scene/object_handle.hpp"

namespace platform {
struct Image;
class Sprite;
namespace ui {
class RectTransform;
class TextWidget;
}  // namespace ui
}  // namespace platform

namespace services {
class AudioSystem;
class ClickGate;
}  // namespace services

namespace pictures {

/// What the two screens that take a picture share (the room screen and the room selection): the share
/// panel with its send, save and close buttons, and the message panel that says how a save or a share
/// went. A screen derives from it, binds its operations (bindSharePanels), sets its panels up as it starts
/// (setUpSharePanels), takes the picture, and adds its own steps through the hooks. A panel waits at
/// `hidePos` and is shown at (0, 0). Where a screen gives a click gate, its panels hold it while they are
/// up, under their names ("MenuShare", "MenuInfo"). Main thread only.
class ShareScreen : public platform::Behaviour {
  public:
    using Panel = platform::ComponentHandle<platform::ui::RectTransform>;

    Panel MenuShare;
    Panel MenuInfo;
    platform::ComponentHandle<platform::ui::TextWidget> txtInfo;
    /// Anchored position that puts a panel off screen.
    platform::Vec2 hidePos{10000, 10000};
    bool bMenuShare = false;
    bool bMenuInfo = false;
    platform::ComponentHandle<services::AudioSystem> audio;

    /// Hands the picture to the share sheet after the grown-up's check and clears the panel's flag (the
    /// room screen keeps the panel up, the room selection hides it).
    void btnSendCick();
    /// Moves the picture into the gallery and says how that went (see saveToGallery).
    void btnSaveCick();
    void btnMenuShareCloseClick();
    void btnInfoOKClick();
    void ShowMessageOK2();
    void ShowMessageError2();
    void ShowMessageOK();
    void ShowMessageError();

    /// What the message panel tells after a save or a share.
    enum class Message { saved, notSaved, shared, notShared };
    /// Where the share panel is left as it closes: parked at hidePos, or where it is (the room keeps its
    /// panel up after a send).
    enum class ClosedPanel { hidden, leftInPlace };

  protected:
    struct Setup {
        /// Where a send leaves the share panel.
        ClosedPanel afterSend = ClosedPanel::hidden;
        /// The gate the panels hold while they are up; null for a screen without sprite buttons.
        services::ClickGate* gate = nullptr;
    };
    explicit ShareScreen(Setup setup);

    /// Binds the operations above by their names, for the scene's buttons.
    void bindSharePanels();
    /// The screen's start, as far as the panels go: finds the share panel, the message panel and its text
    /// (throwing as World::require does, `requiredBy` naming the screen), parks them and the screen's
    /// `others` at hidePos, finds "AUDIO", and has the capture on "ScreenCaptureCam" hand each picture it
    /// writes to pictureWritten while the screen lives.
    void setUpSharePanels(std::string_view requiredBy, std::initializer_list<const Panel*> others);
    void playClick();
    static void place(const Panel& panel, platform::Vec2 position);
    /// The share button's sound and the panel's flag, as the picture is asked for.
    void sharePanelAsked();
    /// The picture is there: the share panel comes up.
    void showSharePanel();
    /// Shows `picture` on the share panel's "capturedImage".
    void showCaptured(std::shared_ptr<const platform::Sprite> picture);

    /// The screen's own: the picture the panel shares and saves, and the name its gallery copies start
    /// with ("/room_").
    virtual std::filesystem::path sharedPicture() = 0;
    virtual std::string_view galleryPrefix() const = 0;
    /// The capture has written a picture of a `tw` x `th` render (`picture`, when the capture keeps it).
    virtual void pictureWritten(int tw, int th, std::shared_ptr<const platform::Image> picture) = 0;
    /// The screen's steps once the share panel is closed or its picture sent (the room's banner goes).
    virtual void sharePanelClosed() {}
    /// As a message is about to show, before the share panel closes.
    virtual void messageShowing(Message) {}
    /// Right after a save has found the gallery folder.
    virtual void galleryFolderFound() {}

  private:
    /// The share panel goes, left as `left` says, with its flag and its hold on the gate.
    void closeSharePanel(ClosedPanel left);
    void showMessage(Message message);
    /// Takes or releases the gate under `owner`, when the screen has one.
    void takeGate(const char* owner);
    void releaseGate(const char* owner);

    const Setup setup_;
};

}  // namespace pictures
