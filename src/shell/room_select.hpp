#pragma once

#include <memory>
#include <string>

#include "platform/component.hpp"
#include "platform/math.hpp"
#include "platform/object_handle.hpp"

namespace platform {
class Sprite;
namespace ui {
class RectTransform;
class TextWidget;
}  // namespace ui
}  // namespace platform

namespace shell {

class AudioSystem;

/// The room selection screen's controller, on "Main Camera" of the scene "room_select": the four rooms
/// of the house as sprite buttons showing the thumbnail of their last visit, the reset of the whole
/// house after a question, the way back to the main menu, and the whole house's picture with its share
/// and message panels. Main thread only.
class RoomSelect : public platform::Behaviour {
  public:
    using Panel = platform::ComponentHandle<platform::ui::RectTransform>;

    Panel MenuResetConfirm;
    Panel MenuShare;
    Panel MenuInfo;
    platform::ObjectHandle btnSend;
    platform::ComponentHandle<platform::ui::TextWidget> txtInfo;
    platform::Vec2 hidePos{10000, 10000};
    bool bMenuShare = false;
    bool bMenuRestet = false;
    bool bMenuInfo = false;
    platform::ComponentHandle<AudioSystem> audio;
    /// Cold-start guard: a room selection entered before the splash has run sends the run to the splash.
    static inline bool bSplash = false;
    /// The room images are world sprites, so the thumbnail's density sets their size: 200 pixels a unit
    /// puts the 512 x 256 picture on the frames' 2.56 x 1.28 windows. Scene data: "thumbPixelsPerUnit".
    float thumbPixelsPerUnit = 200;

    ~RoomSelect() override;
    void awake() override;
    /// Throws platform::SceneError when a panel or the message text is missing.
    void start() override;
    /// The small room pictures follow the new screen's shape.
    void onScreenChanged() override;
    /// The back key, and the audio controller looked up again while missing.
    void update() override;
    void configure(const nlohmann::json& fields) override;

    void EvtOnBtnClick(platform::GameObject& _button);
    /// Shows each room's thumbnail on its two images; a room without a readable one keeps the scene's
    /// picture.
    void LoadRoomShots();
    void btnRoomClick(int selectedRoom);
    void btnBackClick();
    void btnResetClick();
    void btnResetYesClick();
    void btnResetNoClick();
    void btnInfoOKClick();
    void ShowBanner();

    // The whole house's picture.
    void btnShareHouseClick();
    /// Shows the share panel with the house picture, when its file is there.
    void Captured();
    void btnSendCick();
    void btnSaveCick();
    void btnMenuShareCloseClick();
    void ShowMessageOK2();
    void ShowMessageError2();
    void ShowMessageOK();
    void ShowMessageError();

  private:
    /// Puts the small room pictures where the screen has room for them (RoomShotsStrip).
    void placeRoomShots();
    void playClick();
    void showMessage(const char* logLine, const char* text, bool gateOpen);
    /// The thumbnail of room n as a sprite, or nullptr when there is no readable 512 x 256 picture.
    std::shared_ptr<const platform::Sprite> thumbnail(int n);
};

}  // namespace shell
