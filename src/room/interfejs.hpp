#pragma once

#include <memory>
#include <string>
#include <vector>

#include "catalogue/menu_items.hpp"
#include "pictures/share_screen.hpp"
#include "platform/images/image.hpp"
#include "platform/images/sprite.hpp"
#include "platform/math/math.hpp"
#include "platform/scene/object_handle.hpp"

namespace platform::ui {
class Button;
class ScrollView;
class WidgetGroup;
}  // namespace platform::ui

namespace pictures {
class CaptureCam;
}

namespace room {

class Furniture;

/// The room screen's controller, on "Main Camera" of the room scene beside Furniture: the two-level item
/// menu (a group menu, and the items of one group as a strip of picture buttons in a scroll view with
/// arrows that scroll it by a page), leaving the room, the room's picture with its share panel (its steps
/// in ShareScreen), the alert and message panels, the back key, and the room file and thumbnail when the
/// application is paused. Main thread only.
class Interfejs : public pictures::ShareScreen {
  public:
    platform::ComponentHandle<Furniture> furniture;
    /// Fills the shared catalogue the first time a room screen is made.
    catalogue::MenuItems mi;
    /// Template that new item buttons are made from (scene data: "btnPref").
    std::string btnPref = "ui/room/item_button";
    platform::ObjectHandle scrollContent;
    platform::ComponentHandle<platform::ui::ScrollView> scrollMeni;
    /// Estimated strip width in canvas reference units, for the shown group.
    float scrollContentSize = 0;
    float btnWidth = 80;
    float btnScroleWidth = 100;
    /// Screen pixels per canvas reference unit, as of the last group shown.
    float scaleFactor = 1;
    /// The running page scroll: its signed step (a fraction of the scroll range), where it started, and
    /// its progress (above 1: none runs).
    float horPosSetVal = -1;
    float horPosStartVal = -1;
    float scrollTime = 1.1f;
    /// The group whose items are (or were last) shown.
    int SelectedMenu = 3;
    platform::ComponentHandle<platform::ui::WidgetGroup> MENI_GRUPE, MENI_ITEMI, HiddenBtns;
    Panel ALERT;
    bool bAlert = false;
    /// Every button picture of "MenuItems/ikone".
    std::vector<platform::SpriteSheet::Entry> ItemiSprites;
    /// Item buttons, reused in order: item k of the shown group uses entry k - 1.
    std::vector<platform::ComponentHandle<platform::ui::Button>> itemButtons;
    /// Native advert slots to park; nothing in the game makes one yet.
    std::vector<platform::ObjectHandle> nativeButtons;
    platform::ObjectHandle nativeHolder;

    /// Dimmed look of a reward doll not yet earned.
    static constexpr platform::Color kLockedTint{200 / 255.0f, 200 / 255.0f, 200 / 255.0f, 150 / 255.0f};

    Interfejs();
    void awake() override;
    /// Finds the menus and panels (throws platform::SceneError when one is missing) and shows the group menu.
    void start() override;
    /// The back key and the page-scroll animation.
    void update() override;
    void onApplicationPause(bool paused) override;

    void ShowItemsMenu();
    /// Back from the item menu to the group menu.
    void btnMainMenu();
    /// `btnName` without its first character is the group number.
    void btnGroupSelected(const std::string& btnName);
    void btnItemClicked(platform::ui::Button& button);
    /// The alert: the room cannot take the item (it is full, or the item is missing).
    void ShowAlert();
    void btnLockedItemClicked();
    void btnScrollLeft();
    void btnScrollRight();
    void HideNative();

    /// Leaves the room: the thumbnail, the room file, then the loading scene on the way to "room_select".
    void btnBackClick();
    /// Takes the room's share picture; the share panel shows it about 0.2 s later (Captured).
    void btnShareRoomClick();
    /// Shows the share panel with `image`, the room's share picture of a `tw` x `th` render, when the
    /// picture's file is there.
    void Captured(int tw, int th, std::shared_ptr<const platform::Image> image);
    void btnAlertOKClick();

    void configure(const nlohmann::json& fields) override;

    /// Estimated width of a strip of n item buttons (with room for a native slot every three).
    static float stripWidth(int n, float btnWidth);
    /// The signed page step of an arrow as a fraction of the scroll range, for a screen `width` pixels
    /// wide.
    static float pageStep(float width, float scaleFactor, float contentSize, float arrowWidth, bool right);

  protected:
    std::filesystem::path sharedPicture() override;
    std::string_view galleryPrefix() const override { return "/room_"; }
    /// The banner goes with the share panel.
    void sharePanelClosed() override;
    void pictureWritten(int tw, int th, std::shared_ptr<const platform::Image> picture) override {
        Captured(tw, th, std::move(picture));
    }

  private:
    platform::Routine Back();
    pictures::CaptureCam* captureCam();
    void startPageScroll(bool right);
};

}  // namespace room
