#pragma once

#include <memory>
#include <string>

#include "pictures/share_screen.hpp"
#include "platform/scene/object_handle.hpp"

namespace platform {
class Sprite;
}

namespace shell {

/// The room selection screen's controller, on "Main Camera" of the scene "room_select": the four rooms
/// of the house as sprite buttons showing the thumbnail of their last visit, the reset of the whole
/// house after a question, the way back to the main menu, and the whole house's picture with its share
/// and message panels (their steps in ShareScreen; they hold the click gate while up). Main thread only.
class RoomSelect : public pictures::ShareScreen {
  public:
    Panel MenuResetConfirm;
    platform::ObjectHandle btnSend;
    bool bMenuRestet = false;
    /// The room images are world sprites, so the thumbnail's density sets their size: 200 pixels a unit
    /// puts the 512 x 256 picture on the frames' 2.56 x 1.28 windows. Scene data: "thumbPixelsPerUnit".
    float thumbPixelsPerUnit = 200;

    RoomSelect();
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
    void ShowBanner();

    // The whole house's picture.
    void btnShareHouseClick();
    /// Shows the share panel with the house picture, when its file is there.
    void Captured();

  protected:
    std::filesystem::path sharedPicture() override;
    std::string_view galleryPrefix() const override { return "/doll_house_"; }
    /// The house's picture is read back from its file.
    void pictureWritten(int, int, std::shared_ptr<const platform::Image>) override { Captured(); }
    /// The log lines of a failed save and of a share.
    void messageShowing(Message message) override;
    void galleryFolderFound() override;

  private:
    /// Puts the small room pictures where the screen has room for them (RoomShotsStrip).
    void placeRoomShots();
    /// The thumbnail of room n as a sprite, or nullptr when there is no readable 512 x 256 picture.
    std::shared_ptr<const platform::Sprite> thumbnail(int n);
};

}  // namespace shell
