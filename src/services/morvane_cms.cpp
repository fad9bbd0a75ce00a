/*
 * Bridges the game and the Android activity: outgoing operations go through call, and answers come
 * back as named text messages bound in the constructor. Most of both directions only updates a
 * status line. The part with real state is the loading hand-off: InitializeLoading stores the
 * target scene and advert action and loads the loading scene, then ShowAdInLoading starts the
 * advert or enters the target. With an advert running, either AdDidWait or the timeout in
 * waitForAdvert enters the target through enterNextScene, whichever comes first.
 */
#include "services/morvane_cms.hpp"

#include <cstdio>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/os/log.hpp"
#include "platform/os/server_time.hpp"
#include "platform/os/text_escape.hpp"
#include "platform/scene/engine.hpp"
#include "platform/scene/json_fields.hpp"
#include "services/input.hpp"

namespace services {

namespace {
constexpr const char* kLoadingScene = "loading";
constexpr const char* kPausedLine = "Pauzirano za native reklamu";

// Stream formatting keeps the log short: 2.5 gives "2.5" and 10 gives "10", where std::to_string
// would add zeros up to six decimals.
std::string seconds(double value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

// The server time as the game shows it: month/day/year and the 24-hour clock.
std::string generalForm(const platform::LocalDateTime& t) {
    char buf[48];
    // Month comes first and short numbers are padded: 7 March 2024, 9:05:02 gives "03/07/2024
    // 09:05:02".
    std::snprintf(buf, sizeof buf, "%02d/%02d/%04d %02d:%02d:%02d", t.month, t.day, t.year, t.hour, t.minute,
                  t.second);
    return buf;
}
}  // namespace

MorvaneCMS* MorvaneCMS::instance_ = nullptr;

MorvaneCMS::MorvaneCMS() {
    // Messages are matched by these strings, so renaming a method must leave its string as it is,
    // or the sender's message no longer finds it.
    bind("onCMSReady", [this](const std::string& text) { onCMSReady(text); });
    bind("AdDidWait", [this] { AdDidWait(); });
    bind("TurnOffUserInteraction", [this] { TurnOffUserInteraction(); });
    bind("TurnOnUserInteraction", [this] { TurnOnUserInteraction(); });
    bind("ValueFromServer", [this](const std::string& text) { ValueFromServer(text); });
    bind("ReturnedValueFromServer", [this](const std::string& text) { ReturnedValueFromServer(text); });
    bind("BannerAlert", [this](const std::string& text) { BannerAlert(text); });
    bind("RewardFinished", [this](const std::string& text) { RewardFinished(text); });
    bind("isActionLoadedResult", [this](const std::string& text) { isActionLoadedResult(text); });
    bind("CurrentTime", [this](const std::string& text) { CurrentTime(text); });
    bind("NativeAdsResults", [this](const std::string& text) { NativeAdsResults(text); });
    bind("VideoADAlert", [this](const std::string& text) { VideoADAlert(text); });
    bind("InterstitialStatus", [this](const std::string& text) { InterstitialStatus(text); });
}

// Only the cached bridge clears the pointer; destroying a second one must not make Instance forget
// the first. Without this, Instance would read a destroyed object when it compares engines.
MorvaneCMS::~MorvaneCMS() {
    if (instance_ == this)
        instance_ = nullptr;
}

MorvaneCMS* MorvaneCMS::Instance(platform::Engine& engine) {
    // Searches again when nothing is cached or when the cached bridge belongs to another engine,
    // as after a new run in the same process. The result can be null, so callers check it.
    if (!instance_ || &instance_->engine() != &engine)
        instance_ = engine.world().findComponent<MorvaneCMS>();
    return instance_;
}

void MorvaneCMS::configure(const nlohmann::json& fields) {
    transferObjectsBetweenScenes =
        platform::readBool(fields, "transferObjectsBetweenScenes", transferObjectsBetweenScenes);
    const float timeout = platform::readFloat(fields, "adWaitTimeout", static_cast<float>(adWaitTimeout));
    // Written as "not above 0" so that NaN is refused along with 0 and negative values. The member
    // is assigned only after this check, so a refused value leaves the old timeout in place.
    if (!(timeout > 0))
        throw std::runtime_error("field \"adWaitTimeout\" must be above 0 seconds");
    adWaitTimeout = timeout;
}

void MorvaneCMS::awake() {
    // The native side addresses its messages to the object of this name.
    gameObject().setName("MorvaneCMS");
    if (transferObjectsBetweenScenes)
        gameObject().world().dontDestroyOnLoad(gameObject());
}

void MorvaneCMS::start() {
    GetNativeAdPlacement();
}

void MorvaneCMS::Logger(const std::string& text) {
    platform::Log::info(text);
}

// The line is kept in statusText_ in either case; log decides only whether it is written out as
// well.
void MorvaneCMS::setStatus(std::string line, bool log) {
    statusText_ = std::move(line);
    if (log)
        Logger(statusText_);
}

// Turns every exception into a log line and false, so a failing platform call cannot end a game
// action halfway. Most callers ignore the result; ShowAdInLoading needs it to know whether there
// is an advert to wait for.
bool MorvaneCMS::call(const std::string& method, const std::vector<std::string>& args) {
    try {
        engine().activity().call(method, args);
        return true;
    } catch (...) {
        Logger("Error Contacting Android!");
        return false;
    }
}

// Outgoing operations.

bool MorvaneCMS::startAction(const std::string& actionName) {
    setStatus("Kliknut je StartCMSAction za " + actionName, true);
    return call("startAction", {actionName});
}

void MorvaneCMS::StartCMSAction(const std::string& actionName) {
    startAction(actionName);
}

void MorvaneCMS::ShowAd(const std::string& akcija) {
    // Goes through the bridge found by Instance, which need not be this object, and does nothing
    // when there is none.
    if (MorvaneCMS* bridge = Instance(engine()))
        bridge->StartCMSAction(akcija);
}

void MorvaneCMS::ShowBanner(const std::string& actionName) {
    setStatus("Kliknut je ShowBanner", true);
    call("showBanner", {actionName});
}

void MorvaneCMS::ShowBanner(int) {
    setStatus("Kliknut je ShowBanner", false);
    call("showBanner", {});
}

void MorvaneCMS::HideBanner() {
    setStatus("Kliknut je HideBanner", true);
    call("hideBanner", {});
}

void MorvaneCMS::IsActionLoaded(const std::string& actionName) {
    setStatus("Kliknut je isActionLoaded za ID " + actionName, true);
    call("isActionLoaded", {actionName});
}

void MorvaneCMS::IsInterstitialReady(int ID) {
    setStatus("Kliknut je IsInterstitialReady za ID " + std::to_string(ID), false);
    call("IsInterstitialReady", {std::to_string(ID)});
}

void MorvaneCMS::IsVideoReady(int ID) {
    setStatus("Kliknut je isVideoReady za ID " + std::to_string(ID), false);
    call("isVideoReady", {std::to_string(ID)});
}

void MorvaneCMS::ShowMorvaneCMSInterstial(int ID) {
    setStatus("Kliknut je ShowInterstial/VideoAd sa ID-jem: " + std::to_string(ID), false);
    call("ShowMorvaneCMSInterstitial", {std::to_string(ID)});
}

void MorvaneCMS::GetValueFromServer(const std::string& optionName, const std::string& valueName) {
    setStatus(
        "Kliknut je GetValueFromServer sa optionName-om: : " + optionName + " valueName-om: " + valueName,
        true);
    call("getValue", {optionName, valueName});
}

void MorvaneCMS::GetValueFromServer() {
    // Both IDs are optionals set by separate calls in either order. They stay set afterwards, so a
    // repeated request asks for the same pair until one is changed.
    if (!optionID_ || !fieldID_) {
        Logger("GetValueFromServer: SetOptionID and SetFieldID must come first; nothing was asked");
        return;
    }
    setStatus(
        "Kliknut je GetValueFromServer sa optionID-jem: " + *optionID_ + " , i fieldID-jem: " + *fieldID_,
        false);
    call("getValueFromServer", {*optionID_, *fieldID_});
}

void MorvaneCMS::GetValueFromServerWithValues(int option_ID, int field_ID) {
    const std::string option = std::to_string(option_ID), field = std::to_string(field_ID);
    setStatus("Kliknut je GetValueFromServer sa optionID-jem: " + option + " , i fieldID-jem: " + field,
              false);
    call("getValueFromServer", {option, field});
}

void MorvaneCMS::GetCurrentTimeFromServer() {
    setStatus("Kliknuto je GetCurrentTimeFromServer", true);
    call("getCurrentTimeFromServer", {});
}

void MorvaneCMS::GetNativeAdPlacement() {
    Logger(kPausedLine);
    call("getNativeId", {});
}

void MorvaneCMS::PausedForAd() {
    Logger(kPausedLine);
    call("pauseForNativeAd", {});
}

void MorvaneCMS::ShareToAll(const std::string& destination) {
    Logger(kPausedLine);
    call("ShareToAll", {destination, ""});
}

void MorvaneCMS::SetOptionID(int option_ID) {
    optionID_ = std::to_string(option_ID);
}

void MorvaneCMS::SetFieldID(int field_ID) {
    fieldID_ = std::to_string(field_ID);
}

void MorvaneCMS::ShowVideoAd(int) {}

// The loading hand-off.

bool MorvaneCMS::sceneExists(const std::string& scene) {
    if (engine().scenes().exists(scene))
        return true;
    Logger("MorvaneCMS: no scene " + platform::quote(scene) + " to enter; the current scene stays");
    return false;
}

// First half of the hand-off. The bridge must outlive this scene change, since ShowAdInLoading
// reads the fields stored here once the loading scene is up.
void MorvaneCMS::InitializeLoading(const std::string& scene, const std::string& action, bool showAd) {
    // Checked before anything is stored, so an unknown scene leaves an earlier hand-off untouched.
    if (!sceneExists(scene))
        return;
    nextScene = scene;
    nextAction_ = action;
    nextShowAd_ = showAd;
    awaitingAdvert_ = false;  // a wait of an earlier hand-off ends here
    engine().world().loadScene(kLoadingScene);
}

// Second half of the hand-off. With an advert it only starts the action and the timer, and the
// scene changes later; without one it enters the target at once.
void MorvaneCMS::ShowAdInLoading() {
    if (nextShowAd_) {
        // A failed call will bring no answer, so the target is entered right away instead of after
        // the full timeout.
        if (startAction(nextAction_)) {
            awaitingAdvert_ = true;
            // The raised number makes this the current wait; a timer still running from an earlier
            // one finds a different number when it wakes and stops.
            startRoutine(waitForAdvert(++advertWait_));
        } else {
            Logger("Loading: advert action " + nextAction_ + " failed, entering " + nextScene);
            enterNextScene();
        }
        return;
    }
    if (!sceneExists(nextScene))
        return;
    engine().world().loadScene(nextScene);
    nextScene.clear();
    nextAction_.clear();
}

void MorvaneCMS::enterNextScene() {
    // Both flags drop before the scene is loaded, so a late AdDidWait or a timer that wakes
    // afterwards cannot enter a scene a second time. The stored names are cleared even when the
    // scene turns out not to exist.
    nextShowAd_ = false;
    awaitingAdvert_ = false;
    if (sceneExists(nextScene))
        engine().world().loadScene(nextScene);
    nextScene.clear();
    nextAction_.clear();
}

// The timer is never cancelled; it decides on waking whether it still counts. With a timeout of 10
// s, say wait 1 starts at 0 s and the screen is handed back at 8 s, which starts wait 2. Wait 1
// wakes at 10 s, sees 1 against 2 and stops; wait 2 enters the scene at 18 s if no answer has
// come.
platform::Routine MorvaneCMS::waitForAdvert(std::uint64_t wait) {
    co_await platform::WaitSeconds{adWaitTimeout};
    // Already answered, or a later wait replaced this one. While an advert covers the screen the time
    // does not count: the wait starts again when the native side hands the screen back.
    if (!awaitingAdvert_ || wait != advertWait_ || Input::overRideNeeded())
        co_return;
    Logger("Loading: no AdDidWait within " + seconds(adWaitTimeout) + " s, entering " + nextScene);
    enterNextScene();
}

// Messages from the native side.

std::optional<std::vector<std::string>> MorvaneCMS::fields(const char* method, const std::string& text,
                                                           std::size_t count) {
    // Cuts the text at each "#" until count fields are found. With count 2, "Ready#4" gives
    // "Ready" and "4", and "Ready#" gives "Ready" and an empty field, which still counts. "Ready"
    // alone gives one field and is refused. Text after a further "#" is not read.
    std::vector<std::string> out;
    std::size_t from = 0;
    while (out.size() < count) {
        const std::size_t hash = text.find('#', from);
        out.push_back(text.substr(from, hash == std::string::npos ? std::string::npos : hash - from));
        if (hash == std::string::npos)
            break;
        from = hash + 1;
    }
    if (out.size() == count)
        return out;
    Logger(std::string(method) + ": expected " + std::to_string(count) + " fields separated by \"#\", got " +
           std::to_string(out.size()) + " in " + platform::quote(text) + "; ignored");
    return std::nullopt;
}

void MorvaneCMS::onCMSReady(const std::string& msg) {
    // Any other text changes neither the flag nor the status, and the previous status line is
    // logged again.
    if (msg == "true") {
        cmsReady = true;
        statusText_ = "CMS je inicijalizovan :)";
    } else if (msg == "false") {
        statusText_ = "Doslo je do greske, CMS jos uvek nije inicijalizovan!";
        cmsReady = false;
    }
    Logger(statusText_);
}

void MorvaneCMS::AdDidWait() {
    // Only the answer to the loading screen's own action: a late one to an earlier action (a picture's
    // "Save") would skip the loading screen's second and its advert.
    if (nextShowAd_ && awaitingAdvert_)
        enterNextScene();
}

void MorvaneCMS::TurnOffUserInteraction() {
    Logger("TurnOffUserInteraction");
    Input::TurnOffUserInteraction();
}

void MorvaneCMS::TurnOnUserInteraction() {
    Logger("TurnOnUserInteraction");
    // Read before the release, which clears the flag. A release without a block must not restart
    // the timer, or repeated messages could put off the timeout again and again.
    const bool wasBlocked = Input::overRideNeeded();
    Input::TurnOnUserInteraction();
    // The time spent under the advert is not counted: a full timeout starts now, and the new
    // number retires the older timer.
    if (wasBlocked && awaitingAdvert_)
        startRoutine(waitForAdvert(++advertWait_));
}

void MorvaneCMS::ValueFromServer(const std::string& msg) {
    // Here the value comes last, after option and field; ReturnedValueFromServer receives it
    // first.
    const auto f = fields("ValueFromServer", msg, 3);
    if (!f)
        return;
    const std::string& option = (*f)[0];
    const std::string& field = (*f)[1];
    const std::string& value = (*f)[2];
    setStatus("Procitana vrednost za option:" + option + " i field:" + field + " sa servera je: " + value,
              true);
}

void MorvaneCMS::ReturnedValueFromServer(const std::string& msg) {
    const auto f = fields("ReturnedValueFromServer", msg, 3);
    if (!f)
        return;
    const std::string& value = (*f)[0];
    const std::string& optionID = (*f)[1];
    const std::string& fieldID = (*f)[2];
    // IDs are compared as text, so "010" would not match "10". A pair not listed here leaves the
    // status as it was.
    if (optionID == "10" && fieldID == "83")
        statusText_ = "Procitana vrednost 1 sa servera je: " + value + " , za optionID: " + optionID +
                      " , za fieldID: " + fieldID;
    else if (optionID == "10" && fieldID == "102")
        statusText_ = "Procitana vrednost 2 sa servera je: " + value + " , za optionID: " + optionID +
                      " , za fieldID: " + fieldID;
    else if (optionID == "12" && fieldID == "100")
        statusText_ = value + " , optionID: " + optionID + " , fieldID: " + fieldID;
}

void MorvaneCMS::BannerAlert(const std::string& message) {
    if (message == "Ready") {
        statusText_ = "Banner ready!";
        bannerReady = true;
    } else if (message == "Unavailable") {
        statusText_ = "Banner unavailable!";
    }
    Logger(statusText_);
}

void MorvaneCMS::RewardFinished(const std::string& amount) {
    // An amount of "5" gives "Reward finnished Nagrade : 5"; an empty amount leaves out the second
    // part.
    setStatus("Reward finnished " + (amount.empty() ? std::string() : "Nagrade : " + amount), true);
}

void MorvaneCMS::isActionLoadedResult(const std::string& fullMessage) {
    const auto f = fields("isActionLoadedResult", fullMessage, 2);
    if (!f)
        return;
    const std::string& status = (*f)[0];
    const std::string& name = (*f)[1];
    // The name "reward" is special: "Ready#reward" starts the action "Reward" at once instead of
    // reporting that it is available, and "NotReady#reward" leaves the status unchanged. Other
    // names only change the status line.
    if (name == "reward") {
        if (status == "Ready")
            if (MorvaneCMS* bridge = Instance(engine()))
                bridge->StartCMSAction("Reward");
    } else if (status == "Ready") {
        statusText_ = "Action sa imenom: " + name + " je dostupan";
    } else if (status == "NotReady") {
        statusText_ = "Action sa imenom: " + name + " nije dostupan";
    }
    Logger(statusText_);
}

void MorvaneCMS::CurrentTime(const std::string& date) {
    // Text that does not parse is logged and dropped, so the status keeps its last line.
    const auto time = platform::parseServerTime(date);
    if (!time) {
        Logger("CurrentTime: " + platform::quote(date) +
               " is not a time of the form dd.MM.yyyy HH:mm:ss; ignored");
        return;
    }
    setStatus("Trenutno vreme na serveru je: " + generalForm(*time), true);
}

void MorvaneCMS::NativeAdsResults(const std::string& id) {
    placementId = id;
}

void MorvaneCMS::VideoADAlert(const std::string& message) {
    // Each known word only selects a status line; an unknown one keeps the previous line, which is
    // then logged again.
    if (message == "Ready")
        statusText_ = "VIDEO IS READY";
    else if (message == "NotReady")
        statusText_ = "Video nije dostupan";
    else if (message == "Started")
        statusText_ = "VIDEO AD STARTED";
    else if (message == "Ended")
        statusText_ = "VIDEO AD ENDED";
    else if (message == "Reward")
        statusText_ = "Dobio si nagradu od XXX coin-a";
    Logger(statusText_);
}

void MorvaneCMS::InterstitialStatus(const std::string& fullMessage) {
    const auto f = fields("InterstitialStatus", fullMessage, 2);
    if (!f)
        return;
    // The state comes before the ID: "Ready#4" reports interstitial 4 as available. A state other
    // than the two below keeps the old status line.
    const std::string& status = (*f)[0];
    const std::string& identifier = (*f)[1];
    if (status == "Ready")
        statusText_ = "Interstitial sa ID-jem: " + identifier + " je dostupan";
    else if (status == "NotReady")
        statusText_ = "Interstitial sa ID-jem: " + identifier + " nije dostupan";
    Logger(statusText_);
}

}  // namespace services
