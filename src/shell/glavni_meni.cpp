/*
 * Runs the main menu: the settings, tutorial and daily reward panels, the sound, music and alerts
 * icons, and the ways out to the room selection, outside addresses and quitting. Sprite buttons
 * arrive through EvtOnBtnClick, named actions through the bindings made in awake(), and the back
 * key through update(). An opened panel is moved on screen with its flag set; closing it starts
 * the animation, and a routine later moves the panel away, clears the flag and releases the click
 * gate.
 */
#include "shell/glavni_meni.hpp"

#include <nlohmann/json.hpp>

#include "platform/images/sprite.hpp"
#include "platform/scene/engine.hpp"
#include "platform/scene/json_fields.hpp"
#include "platform/scene/scene_loader.hpp"
#include "platform/scene/sprite_renderer.hpp"
#include "platform/ui/animator.hpp"
#include "platform/ui/image_widget.hpp"
#include "platform/ui/rect_transform.hpp"
#include "services/audio_system.hpp"
#include "services/input.hpp"
#include "services/morvane_cms.hpp"
#include "services/parental_gate.hpp"
#include "services/run_state.hpp"
#include "shell/btn_click.hpp"
#include "shell/privacy_policy_loader.hpp"
#include "shell/store_addresses.hpp"

namespace shell {

namespace {
constexpr const char* kAlertsKey = "MusicAlert";
constexpr const char* kHandler = "EvtOnBtnClick";
constexpr double kHideSeconds = 0.5;
const platform::Color kPageShown = platform::Color::white();
constexpr platform::Color kPageHidden{0, 0, 0, 0};

constexpr std::string_view kRequiredBy = "scene \"meni\": GlavniMeni";

/// The component T of the child `name` of `parent`, which the menu cannot do without.
template <class T>
platform::ComponentHandle<T> requireChild(const platform::GameObject& parent, const char* name) {
    return platform::World::required<T>(parent.findChild(name), name, kRequiredBy);
}

void setAnchored(const GlavniMeni::Panel& panel, platform::Vec2 position) {
    if (panel)
        panel->anchoredPosition = position;
}

void setShowMenu(const GlavniMeni::Panel& panel, bool shown) {
    if (!panel)
        return;
    if (auto* animator = panel.object()->getComponent<platform::ui::Animator>())
        animator->setBool("bShowMenu", shown);
}

void setIcon(const GlavniMeni::Image& icon, const GlavniMeni::SpritePtr& sprite) {
    if (icon)
        icon->sprite = sprite;
}
}  // namespace

void GlavniMeni::awake() {
    bind("btnPlayClick", [this] { btnPlayClick(); });
    bind("btnTutorialClick", [this] { btnTutorialClick(); });
    bind("btnTutorialNextClick", [this] { btnTutorialNextClick(); });
    bind("btnTutorialCloseClick", [this] { btnTutorialCloseClick(); });
    bind("btnSettingsClick", [this] { btnSettingsClick(); });
    bind("btnSettingsCloseClick", [this] { btnSettingsCloseClick(); });
    bind("btnSoundClick", [this] { btnSoundClick(); });
    bind("btnMusicClick", [this] { btnMusicClick(); });
    bind("btnAlertsClick", [this] { btnAlertsClick(); });
    bind("btnLikeClick", [this] { btnLikeClick(); });
    bind("btnMoreGamesClick", [this] { btnMoreGamesClick(); });
    bind("btnExitClick", [this] { btnExitClick(); });
    bind("PodesiDugmice", [this] { PodesiDugmice(); });
    bind("showDailyRewards", [this] { showDailyRewards(); });
    bind("btnCollectClick", [this] { btnCollectClick(); });
    // The guard is set before the load, so the menu does not redirect again when it is entered
    // after the splash.
    if (!services::RunState::bSplash.GlavniMeni) {
        services::RunState::bSplash.GlavniMeni = true;
        gameObject().world().loadScene("splashScreen");
    }
}

void GlavniMeni::start() {
    platform::Preferences& prefs = engine().prefs();
    // Without a stored choice the key is written as 0 and bAlerts keeps its initial value;
    // otherwise only a stored 1 turns the alerts on.
    if (!prefs.hasKey(kAlertsKey)) {
        prefs.setInt(kAlertsKey, 0);
        prefs.save();
    } else {
        bAlerts = prefs.getInt(kAlertsKey) == 1;
    }

    platform::World& world = gameObject().world();
    const platform::GameObject& canvas = *world.requireObject("Canvas", kRequiredBy).get();
    MenuSettings = requireChild<platform::ui::RectTransform>(canvas, "MenuSettings");
    MenuTutorial = requireChild<platform::ui::RectTransform>(canvas, "MenuTutorial");
    MenuDailyRewards = requireChild<platform::ui::RectTransform>(canvas, "MenuDailyRewards");
    // Parks the panels at hidePos, the same place the Hide routines return them to.
    for (const Panel* panel : {&MenuSettings, &MenuTutorial, &MenuDailyRewards}) setAnchored(*panel, hidePos);

    const platform::GameObject& tutorial = *MenuTutorial.object().get();
    imgTut1 = requireChild<platform::ui::ImageWidget>(tutorial, "imgTut1");
    imgTut2 = requireChild<platform::ui::ImageWidget>(tutorial, "imgTut2");
    imgTut3 = requireChild<platform::ui::ImageWidget>(tutorial, "imgTut3");
    showPage(0);

    imgSFX = world.require<platform::ui::ImageWidget>("imgSFX", kRequiredBy);
    imgMusic = world.require<platform::ui::ImageWidget>("imgMusic", kRequiredBy);
    imgAlerts = world.require<platform::ui::ImageWidget>("imgAlerts", kRequiredBy);

    // The receiver and kHandler identify this subscription: btnPlay withdraws it by the pair, the
    // destructor by the receiver alone.
    BtnClick::OnBtnClick.subscribe(this, kHandler, [this](platform::GameObject& b) { EvtOnBtnClick(b); });

    // The audio object, the title and the parental check are optional, so their handles are tested
    // before each use.
    if (platform::GameObject* audio = world.find("AUDIO"))
        audioSystem = audio->getHandle<services::AudioSystem>();
    if (platform::GameObject* title = world.find("title"))
        title_ = title->getHandle<platform::SpriteRenderer>();
    if (services::ParentalGate* gate = services::ParentalGate::of(world))
        gate_ = gate->gameObject().getHandle<services::ParentalGate>();
    // Comes last because the icons depend on bAlerts and on the audio system found above.
    PodesiDugmice();
}

GlavniMeni::~GlavniMeni() {
    // The event outlives the scene; a handler left on it would call into a menu that is gone.
    BtnClick::OnBtnClick.withdrawAll(this);
}

void GlavniMeni::update() {
    if (title_) {
        const PrivacyPolicyLoader* privacy = PrivacyPolicyLoader::instance;
        // A panel's flag drops only when its Hide routine ends, so the title returns after the
        // closing animation, not at the press that starts it.
        title_->enabled = !(bMenuSettings || bMenuTutorial || bMenuDailyRewards ||
                            (gate_ && gate_->bMenuParentalGate) || (privacy && privacy->panelShown()));
    }
    // One press of the back key closes one thing, the first found up in the order below; the game
    // quits only when nothing is up.
    if (!services::Input::GetKeyDown(platform::KeyCode::Escape))
        return;
    // The privacy panel is drawn over the others.
    if (services::ParentalGate::closeOnBack(gameObject().world()))
        ;  // the check was up: closing it is the whole step
    else if (PrivacyPolicyLoader* privacy = PrivacyPolicyLoader::instance; privacy && privacy->panelShown())
        privacy->DisablePanel();
    else if (bMenuSettings)
        btnSettingsCloseClick();
    else if (bMenuTutorial)
        btnTutorialCloseClick();
    else if (bMenuDailyRewards)
        btnCollectClick();
    else
        engine().quit();
    playClick();
}

void GlavniMeni::EvtOnBtnClick(platform::GameObject& _button) {
    // The gate was open when the event was raised, but an earlier handler of the same raise may
    // have closed it since.
    if (!services::RunState::bEnabled || _button.name().empty())
        return;
    const std::string& name = _button.name();
    if (name == "btnPlay") {
        // Once withdrawn, later sprite clicks no longer reach this menu while the next scene is on
        // its way, so a second tap cannot ask for the load again.
        BtnClick::OnBtnClick.withdraw(this, kHandler);
        btnPlayClick();
    } else if (name == "btnTutorial") {
        // The name must match the one HideTutorial releases; otherwise the hold would remain after
        // the panel is gone and keep the sprite buttons blocked.
        services::RunState::bEnabled.take("MenuTutorial");
        btnTutorialClick();
    } else if (name == "btnLike") {
        btnLikeClick();
    } else if (name == "btnSettings") {
        services::RunState::bEnabled.take("MenuSettings");
        btnSettingsClick();
    } else if (name == "btnMoreGames") {
        btnMoreGamesClick();
    }
}

void GlavniMeni::btnPlayClick() {
    playClick();
    engine().world().loadScene("room_select");
}

void GlavniMeni::showPanel(const Panel& panel, bool& flag) {
    flag = true;
    setAnchored(panel, {0, 0});
    setShowMenu(panel, true);
    playClick();
}

// Only begins the closing: the flag and the gate hold last until `hide` resumes after its wait.
// The daily reward does not close through here, so it requests no "Back" advert.
void GlavniMeni::closePanel(const Panel& panel, platform::Routine hide) {
    setShowMenu(panel, false);
    startRoutine(std::move(hide));
    playClick();
    requestAd("Back");
}

void GlavniMeni::btnTutorialClick() {
    // Page and counter go back to 0 together, so a tutorial left halfway opens at its first page
    // next time.
    showPage(0);
    tutNo = 0;
    showPanel(MenuTutorial, bMenuTutorial);
}

void GlavniMeni::btnSettingsClick() {
    showPanel(MenuSettings, bMenuSettings);
}

void GlavniMeni::btnSettingsCloseClick() {
    closePanel(MenuSettings, HideSettings());
}

void GlavniMeni::btnTutorialCloseClick() {
    closePanel(MenuTutorial, HideTutorial());
}

platform::Routine GlavniMeni::HideSettings() {
    // Gives the closing animation half a second before the panel is moved. The gate is released
    // last, so sprite buttons behind the panel take no press while it is still visible.
    co_await platform::WaitSeconds{kHideSeconds};
    setAnchored(MenuSettings, hidePos);
    bMenuSettings = false;
    services::RunState::bEnabled.release("MenuSettings");
}

platform::Routine GlavniMeni::HideTutorial() {
    co_await platform::WaitSeconds{kHideSeconds};
    setAnchored(MenuTutorial, hidePos);
    bMenuTutorial = false;
    services::RunState::bEnabled.release("MenuTutorial");
}

void GlavniMeni::showDailyRewards() {
    bMenuDailyRewards = true;
    setAnchored(MenuDailyRewards, {0, 0});
    setShowMenu(MenuDailyRewards, true);
    // Takes the gate itself, unlike btnTutorialClick and btnSettingsClick, whose holds are taken
    // in EvtOnBtnClick. HideDailyRewards releases it under the same name.
    services::RunState::bEnabled.take("MenuDailyRewards");
}

void GlavniMeni::btnCollectClick() {
    setShowMenu(MenuDailyRewards, false);
    startRoutine(HideDailyRewards());
    playClick();
}

platform::Routine GlavniMeni::HideDailyRewards() {
    co_await platform::WaitSeconds{kHideSeconds};
    setAnchored(MenuDailyRewards, hidePos);
    bMenuDailyRewards = false;
    services::RunState::bEnabled.release("MenuDailyRewards");
}

void GlavniMeni::btnTutorialNextClick() {
    playClick();
    // From 0, the first two presses show pages 1 and 2 and the third makes 3 and closes the panel.
    // Presses during the fade count on to 4 and beyond and do nothing, so the closing is not
    // started again.
    ++tutNo;
    if (tutNo == 1 || tutNo == 2)
        showPage(tutNo);
    else if (tutNo == 3)
        btnTutorialCloseClick();
}

void GlavniMeni::showPage(int page) {
    const Image* pages[] = {&imgTut1, &imgTut2, &imgTut3};
    // Pages are switched by colour alone: the chosen one turns white, the others fully
    // transparent.
    for (int i = 0; i < 3; ++i)
        if (*pages[i])
            (*pages[i])->color = i == page ? kPageShown : kPageHidden;
}

void GlavniMeni::btnSoundClick() {
    if (audioSystem) {
        // The setting is flipped before playClick(), so the click is requested under the new
        // setting. Without an audio system nothing is toggled.
        audioSystem->setFXEnabled(!audioSystem->FXEnabled());
        PodesiDugmice();
    }
    playClick();
}

void GlavniMeni::btnMusicClick() {
    if (audioSystem) {
        audioSystem->setMusicEnabled(!audioSystem->MusicEnabled());
        PodesiDugmice();
    }
    playClick();
}

void GlavniMeni::btnAlertsClick() {
    bAlerts = !bAlerts;
    setIcon(imgAlerts, bAlerts ? imgON_alert : imgOFF_alert);
    // Stored as 1 or 0, the form start() reads back, and saved at each press rather than when the
    // menu closes.
    engine().prefs().setInt(kAlertsKey, bAlerts ? 1 : 0);
    engine().prefs().save();
    playClick();
}

void GlavniMeni::PodesiDugmice() {
    // With no audio system, music and effects are both shown as on.
    const bool music = !audioSystem || audioSystem->MusicEnabled();
    const bool effects = !audioSystem || audioSystem->FXEnabled();
    setIcon(imgMusic, music ? imgON_music : imgOFF_music);
    setIcon(imgSFX, effects ? imgON : imgOFF);
    setIcon(imgAlerts, bAlerts ? imgON_alert : imgOFF_alert);
}

void GlavniMeni::btnLikeClick() {
    playClick();
    // The address is opened only from the step handed to the check, which runs after the right
    // number is typed, usually well after this method has returned. The step uses the menu through
    // `this`, and the check is looked up in the menu's own world.
    services::ParentalGate::before(gameObject().world(), [this] { engine().openAddress(kLikeAddress); });
}

void GlavniMeni::btnMoreGamesClick() {
    playClick();
    services::ParentalGate::before(gameObject().world(), [this] { engine().openAddress(kMoreGamesAddress); });
}

void GlavniMeni::btnExitClick() {
    // Calls no quit itself; only the back key in update() does that directly.
    requestAd("Exit");
}

void GlavniMeni::playClick() {
    if (audioSystem)
        audioSystem->PlayBtnClick();
}

void GlavniMeni::requestAd(const char* action) {
    // Without a bridge the request is simply dropped, and the menu goes on as usual.
    if (auto* cms = services::MorvaneCMS::Instance(engine()))
        cms->ShowAd(action);
}

void GlavniMeni::configure(const nlohmann::json& fields) {
    auto sprite = [&](const char* field, SpritePtr& into) {
        // A field missing from the scene data leaves its sprite pointer unchanged, and setIcon()
        // later assigns whatever that pointer holds.
        if (fields.contains(field))
            into = engine().resources().load<platform::Sprite>(platform::readString(fields, field));
    };
    sprite("imgON", imgON);
    sprite("imgOFF", imgOFF);
    sprite("imgON_music", imgON_music);
    sprite("imgOFF_music", imgOFF_music);
    sprite("imgON_alert", imgON_alert);
    sprite("imgOFF_alert", imgOFF_alert);
}

}  // namespace shell
