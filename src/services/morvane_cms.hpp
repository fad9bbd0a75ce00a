#pragma once

#include <array>
#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

#include "platform/scene/component.hpp"

namespace platform {
class Engine;
}

namespace services {

/// The bridge to the native service plug-in: adverts, the banner, remote values, the server time, the
/// native advert placement and sharing. Outgoing operations call a method of the native side's activity
/// and read no result; the answers arrive later as messages to the scene object "MorvaneCMS", delivered
/// between frames by method name. It also runs the hand-off through the scene "loading". One bridge serves
/// the whole run: its object survives scene loads. Main thread only.
///
/// Scene data: {"type": "MorvaneCMS", "transferObjectsBetweenScenes": true, "adWaitTimeout": 5}.
class MorvaneCMS : public platform::Behaviour {
  public:
    /// Every message the native side sends, by method name.
    static constexpr std::array<const char*, 13> kMessages = {"onCMSReady",
                                                              "AdDidWait",
                                                              "TurnOffUserInteraction",
                                                              "TurnOnUserInteraction",
                                                              "ValueFromServer",
                                                              "ReturnedValueFromServer",
                                                              "BannerAlert",
                                                              "RewardFinished",
                                                              "isActionLoadedResult",
                                                              "CurrentTime",
                                                              "NativeAdsResults",
                                                              "VideoADAlert",
                                                              "InterstitialStatus"};

    MorvaneCMS();
    ~MorvaneCMS() override;

    /// The run's bridge: the one found first in `engine`'s world, kept for later calls; nullptr when there
    /// is none (it never makes one).
    static MorvaneCMS* Instance(platform::Engine& engine);

    // Outgoing operations: each sets and, where the game says so, logs its status line first, then calls
    // the native side; a failed call logs "Error Contacting Android!" and changes nothing else.
    void StartCMSAction(const std::string& actionName);
    /// StartCMSAction on Instance, not on this object.
    void ShowAd(const std::string& akcija);
    void ShowBanner(const std::string& actionName);
    /// The identifier is not sent, and nothing is logged.
    void ShowBanner(int ID);
    void HideBanner();
    void IsActionLoaded(const std::string& actionName);
    void IsInterstitialReady(int ID);
    void IsVideoReady(int ID);
    void ShowMorvaneCMSInterstial(int ID);
    void GetValueFromServer(const std::string& optionName, const std::string& valueName);
    /// With the numbers of SetOptionID and SetFieldID; refused (logged) until both are set.
    void GetValueFromServer();
    void GetValueFromServerWithValues(int option_ID, int field_ID);
    void GetCurrentTimeFromServer();
    void GetNativeAdPlacement();
    void PausedForAd();
    /// Hands the picture at `destination` to the share sheet.
    void ShareToAll(const std::string& destination);
    void SetOptionID(int option_ID);
    void SetFieldID(int field_ID);
    void ShowVideoAd(int ID);

    /// Stores the loading target and shows the scene "loading". An unknown scene is refused (logged) and
    /// the current scene stays.
    void InitializeLoading(const std::string& scene, const std::string& action, bool showAd);
    /// The loading scene's second step, once it has shown itself: without an advert, enters the target;
    /// with one, starts the advert action and waits for "AdDidWait". The target is entered anyway when the
    /// action cannot be started or no "AdDidWait" came within adWaitTimeout seconds; those seconds do not
    /// run while the native side has turned user interaction off, and start again from zero when it
    /// turns it back on, so the next scene never opens under an advert.
    void ShowAdInLoading();

    // Messages from the native side (bound by these names).
    void onCMSReady(const std::string& msg);
    void AdDidWait();
    void TurnOffUserInteraction();
    void TurnOnUserInteraction();
    void ValueFromServer(const std::string& msg);
    void ReturnedValueFromServer(const std::string& msg);
    void BannerAlert(const std::string& message);
    void RewardFinished(const std::string& amount);
    void isActionLoadedResult(const std::string& fullMessage);
    void CurrentTime(const std::string& date);
    void NativeAdsResults(const std::string& placementId);
    void VideoADAlert(const std::string& message);
    void InterstitialStatus(const std::string& fullMessage);

    /// The last native advert placement the native side reported.
    std::string placementId;
    /// The scene to enter after the loading scene.
    std::string nextScene;
    /// Keep this object across scene loads.
    bool transferObjectsBetweenScenes = true;
    /// Game seconds the loading scene waits for "AdDidWait" after starting its advert action.
    double adWaitTimeout = 5;
    /// The native service reported itself initialised.
    static inline bool cmsReady = false;
    /// The native side reported a banner ready.
    static inline bool bannerReady = false;
    /// A new run waits for its native side's reports again.
    static void resetRun() { cmsReady = bannerReady = false; }

    const std::string& statusText() const { return statusText_; }
    const std::string& nextAction() const { return nextAction_; }
    /// A loading hand-off waits for the native side.
    bool nextShowAd() const { return nextShowAd_; }

    void configure(const nlohmann::json& fields) override;
    void awake() override;
    void start() override;

  private:
    /// Calls the native side inside the guard: false, with "Error Contacting Android!" logged, on a failure.
    bool call(const std::string& method, const std::vector<std::string>& args);
    bool startAction(const std::string& actionName);
    void setStatus(std::string line, bool log);
    void Logger(const std::string& text);
    /// The first `count` "#" fields of a message text; nullopt (logged) when it has fewer.
    std::optional<std::vector<std::string>> fields(const char* method, const std::string& text,
                                                   std::size_t count);
    bool sceneExists(const std::string& scene);
    void enterNextScene();
    /// Enters the target after adWaitTimeout seconds of the advert step with the screen the game's own.
    platform::Routine waitForAdvert(std::uint64_t wait);

    std::string nextAction_;
    bool nextShowAd_ = false;
    std::string statusText_;
    std::optional<std::string> optionID_;
    std::optional<std::string> fieldID_;
    bool awaitingAdvert_ =
        false;  // the loading scene's advert action runs; AdDidWait or the time-out ends it
    std::uint64_t advertWait_ = 0;  // counts the waits, so a replaced one does nothing

    static MorvaneCMS* instance_;
};

}  // namespace services
