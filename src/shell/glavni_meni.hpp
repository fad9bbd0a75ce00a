#pragma once

#include <memory>

#include "platform/math/math.hpp"
#include "platform/scene/component.hpp"
#include "platform/scene/object_handle.hpp"

namespace platform {
class Sprite;
class SpriteRenderer;
namespace ui {
class ImageWidget;
class RectTransform;
}  // namespace ui
}  // namespace platform

namespace services {
class AudioSystem;
class ParentalGate;
}

namespace shell {

/// The main menu's controller, in the scene "meni": the five sprite buttons (through the click event),
/// the paged tutorial, the settings panel with its three toggles, the exit request and the back key, and
/// the frame of the daily reward panel. A panel waits at `hidePos`, is moved to (0, 0) and animated in
/// ("bShowMenu" true), and 0.5 s after its hide animation starts it goes back to `hidePos`. Main thread only.
///
/// Scene data: {"type": "GlavniMeni", "imgON": "ui/menu/sound_on", "imgOFF": "ui/menu/sound_off",
///   "imgON_music": ..., "imgOFF_music": ..., "imgON_alert": ..., "imgOFF_alert": ...}.
class GlavniMeni : public platform::Behaviour {
  public:
    using Panel = platform::ComponentHandle<platform::ui::RectTransform>;
    using Image = platform::ComponentHandle<platform::ui::ImageWidget>;
    using SpritePtr = std::shared_ptr<const platform::Sprite>;

    /// The panel is shown: from its opening until 0.5 s after its close.
    bool bMenuSettings = false;
    bool bMenuTutorial = false;
    /// Set and cleared by the daily reward.
    bool bMenuDailyRewards = false;
    /// Tutorial page: 0 to 2; 3 means finished.
    int tutNo = 0;
    Panel MenuSettings, MenuTutorial, MenuDailyRewards;
    platform::ComponentHandle<services::AudioSystem> audioSystem;
    Image imgSFX, imgAlerts, imgMusic;
    SpritePtr imgON, imgOFF, imgON_music, imgOFF_music, imgON_alert, imgOFF_alert;
    Image imgTut1, imgTut2, imgTut3;
    bool bAlerts = false;
    platform::Vec2 hidePos{10000, 10000};

    ~GlavniMeni() override;
    void awake() override;
    /// Throws platform::SceneError when a panel, page or icon is missing.
    void start() override;
    /// The back key.
    void update() override;
    void configure(const nlohmann::json& fields) override;

    void EvtOnBtnClick(platform::GameObject& _button);
    void btnPlayClick();
    void btnTutorialClick();
    void btnTutorialNextClick();
    void btnTutorialCloseClick();
    void btnSettingsClick();
    void btnSettingsCloseClick();
    void btnSoundClick();
    void btnMusicClick();
    void btnAlertsClick();
    void btnLikeClick();
    void btnMoreGamesClick();
    void btnExitClick();
    /// Sets the three toggle icons from the current settings.
    void PodesiDugmice();
    /// Shows the daily reward panel and closes the sprite buttons' gate while it is up (the daily reward
    /// sets the panel's pictures first).
    void showDailyRewards();
    /// Closes the daily reward panel: its collect button, and the back key while it is open.
    void btnCollectClick();

  private:
    platform::Routine HideSettings();
    platform::Routine HideTutorial();
    /// Parks the reward panel and opens the gate 0.5 s after its close.
    platform::Routine HideDailyRewards();
    void showPanel(const Panel& panel, bool& flag);
    void closePanel(const Panel& panel, platform::Routine hide);
    /// Makes page `page` (0 to 2) the only visible one.
    void showPage(int page);
    void playClick();
    void requestAd(const char* action);

    /// The game's name over the menu ("title", in the world): hidden while a panel is up (the menu's own,
    /// the privacy panel or the grown-up's check), whose top edge it would stand above on a wide screen.
    platform::ComponentHandle<platform::SpriteRenderer> title_;
    platform::ComponentHandle<services::ParentalGate> gate_;
};

}  // namespace shell
