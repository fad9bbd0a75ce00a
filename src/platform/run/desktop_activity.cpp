/*
 * Answers the game's native calls on a desktop. A call is checked against the table of service
 * methods, then either posts its reply to the engine's queue at once or leaves a timed entry for
 * the frame hook, which sends what is due, reaps the opener and closes the game when asked. An
 * overlay paints the banner strip. Hook and overlay reach the shared state through weak pointers,
 * so they do nothing once the activity is gone.
 */
#include "platform/run/desktop_activity.hpp"

#include <filesystem>
#include <utility>

#include "platform/os/desktop_opener.hpp"
#include "platform/os/log.hpp"
#include "platform/os/server_time.hpp"
#include "platform/os/service_methods.hpp"
#include "platform/os/text_escape.hpp"
#include "platform/render/renderer.hpp"
#include "platform/scene/engine.hpp"

namespace platform {

namespace {
constexpr Color kBannerColor{0.16f, 0.16f, 0.22f, 0.92f};

// Compares the paths as text, so both must be canonical beforehand. With folder /data,
// /data/pics/a.png gives pics/a.png and is inside, while /etc/a gives ../etc/a and is not. The
// folder itself gives "." and counts as inside; share refuses it as no regular file.
bool inside(const std::filesystem::path& file, const std::filesystem::path& folder) {
    const auto relative = file.lexically_relative(folder);
    return !relative.empty() && *relative.begin() != "..";
}
}  // namespace

struct DesktopActivity::State {
    // `opens` must stay declared before `opener`: members are initialised in declaration order,
    // and the program name has to be tested before it is moved away.
    explicit State(std::string program) : opens(!program.empty()), opener(std::move(program)) {}
    bool opens;
    bool banner = false;
    double quitAt = -1;  // game time at which the exit action closes the game; -1: none asked
    std::vector<std::pair<double, NativeMessage>> due;  // messages and the game time they are sent at
    DesktopOpener opener;
};

DesktopActivity::DesktopActivity(Engine& engine, std::string opener)
    : engine_(&engine), state_(std::make_shared<State>(std::move(opener))) {
    std::weak_ptr<State> weak = state_;
    engine.addFrameHook([weak, &engine] {
        const auto state = weak.lock();
        if (!state)
            return;
        const double now = engine.time().time();
        // Returning true removes the entry, which is why its message may be moved out. Entries
        // still waiting ask the engine to wake by their time on every pass.
        std::erase_if(state->due, [&](auto& entry) {
            if (entry.first > now) {
                engine.wakeBy(entry.first);
                return false;
            }
            engine.native().post(std::move(entry.second));
            return true;
        });
        state->opener.reap();
        // Checked after the messages, so one that falls due in the same frame as the exit is
        // posted before quit is called.
        if (state->quitAt >= 0 && now >= state->quitAt)
            engine.quit();
        else if (state->quitAt >= 0)
            engine.wakeBy(state->quitAt);
    });
    engine.addOverlay([weak, &engine](Renderer& renderer) {
        const auto state = weak.lock();
        if (!state || !state->banner)
            return;
        const Screen& s = engine.screen();
        const float h = s.bannerHeight();
        // The strip lies along the bottom edge: on a screen 1080 high with a banner of 90 it
        // starts at y 990.
        renderer.fillRect({0, static_cast<float>(s.height) - h, static_cast<float>(s.width), h},
                          kBannerColor);
    });
    engine.native().post({"onCMSReady", "true"});
}

DesktopActivity::~DesktopActivity() = default;

bool DesktopActivity::bannerShown() const {
    return state_->banner;
}

void DesktopActivity::call(const std::string& method, const std::vector<std::string>& args) {
    const ServiceMethod* shape = findServiceMethod(method);
    if (!shape)
        throw ActivityError("the native side has no method \"" + method + "\"");
    // The branches below read args[0] without a test of their own, so the table must ask for at
    // least one argument for each method that uses it.
    if (args.size() < shape->fewestArgs || args.size() > shape->mostArgs)
        throw ActivityError("\"" + method + "\" does not take " + std::to_string(args.size()) + " arguments");
    NativeQueue& native = engine_->native();
    // A method that is in the table but has no branch here is accepted and does nothing.
    if (method == "startAction") {
        state_->due.push_back({engine_->time().time() + kAdvertSeconds, {"AdDidWait", ""}});
        // Only the first exit action sets the time; asking again while it runs does not put the
        // exit off.
        if (args[0] == kExitAction && state_->quitAt < 0)
            state_->quitAt = engine_->time().time() + kAdvertSeconds;
    } else if (method == "showBanner") {
        // Only the change from hidden to shown is announced; showing a banner that is already up
        // posts nothing.
        if (!std::exchange(state_->banner, true))
            native.post({"BannerAlert", "Ready"});
    } else if (method == "hideBanner") {
        state_->banner = false;
    } else if (method == "getCurrentTimeFromServer") {
        native.post({"CurrentTime", formatServerTime(engine_->now())});
    } else if (method == "getNativeId") {
        native.post({"NativeAdsResults", "desktop"});
    } else if (method == "isActionLoaded") {
        native.post({"isActionLoadedResult", "NotReady#" + args[0]});
    } else if (method == "IsInterstitialReady") {
        native.post({"InterstitialStatus", "NotReady#" + args[0]});
    } else if (method == "isVideoReady") {
        native.post({"VideoADAlert", "NotReady"});
    } else if (method == "ShareToAll") {
        share(args[0]);
    }
}

void DesktopActivity::share(const std::string& path) {
    // Only the game's own pictures are handed to the opener: a file in the data folder, named by an
    // absolute path so it cannot be read as an option.
    std::error_code fileError, dataError, typeError;
    // Resolving links and ".." first means that a link in the data folder that leads out of it is
    // judged by where it leads. An empty path stays empty and is refused below.
    const auto file = path.empty()
                          ? std::filesystem::path()
                          : std::filesystem::weakly_canonical(std::filesystem::absolute(path), fileError);
    const auto data = std::filesystem::weakly_canonical(engine_->dataPath(), dataError);
    if (file.empty() || fileError || dataError || !inside(file, data) ||
        !std::filesystem::is_regular_file(file, typeError)) {
        Log::info("Desktop share refused: " + quote(path) + " is not a file in the data folder");
        throw ActivityError("ShareToAll: not a file in the data folder");
    }
    // Without an opener program a valid share still counts as done: it is logged and the caller
    // gets no error.
    if (!state_->opens) {
        Log::info("Desktop share: " + quote(file.string()) + " (no window: not opened)");
        return;
    }
    if (std::string error; !state_->opener.open(file.string(), error)) {
        Log::info("Desktop share: " + error);
        throw ActivityError("ShareToAll: " + error);
    }
}

}  // namespace platform
