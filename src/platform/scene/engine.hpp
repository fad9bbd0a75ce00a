#pragma once

#include <filesystem>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/audio/audio_device.hpp"
#include "platform/files/asset_reader.hpp"
#include "platform/files/gallery.hpp"
#include "platform/files/preferences.hpp"
#include "platform/files/resource_cache.hpp"
#include "platform/input/automation.hpp"
#include "platform/input/input_state.hpp"
#include "platform/os/activity.hpp"
#include "platform/os/address_opener.hpp"
#include "platform/os/clock.hpp"
#include "platform/os/time.hpp"
#include "platform/scene/component_registry.hpp"
#include "platform/scene/language.hpp"
#include "platform/scene/object_handle.hpp"
#include "platform/scene/scene_loader.hpp"
#include "platform/scene/world.hpp"
#include "platform/threads/native_queue.hpp"

namespace platform {

class Camera;
class FrameRecord;
class Renderer;

/// The screen the game draws on: pixels and density (dots per inch).
struct Screen {
    /// The height of a phone's advert banner, in density-independent pixels (160 to the inch).
    static constexpr float kBannerDp = 50;

    int width = 1920;
    int height = 1080;
    float dpi = 320;

    /// The banner's strip along the bottom of the screen, in pixels.
    float bannerHeight() const { return kBannerDp * dpi / 160; }
};

struct EngineOptions {
    /// Holds scenes/ and resources/.
    std::filesystem::path assets;
    /// Reads them; the back end's reader, or (when not set) the folder `assets`.
    std::shared_ptr<const AssetReader> assetReader;
    /// The application's private data folder; created if missing.
    std::filesystem::path dataDir;
    Screen screen;
    /// Draw every frame that shows something new (a window), or only when asked (headless runs).
    bool renderEveryFrame = true;
};

/// The engine layer in one place: the world and its scene loader, resources, time, input, preferences,
/// clock, native messages and the renderer. Game code reaches it through its components (engine()).
/// Main thread only, except NativeQueue::post.
class Engine {
  public:
    /// The standard components (Camera, SpriteRenderer, colliders) and resource loaders are registered;
    /// the game adds its own before the first scene.
    Engine(EngineOptions options, Renderer& renderer);
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;
    ~Engine();

    World& world() { return *world_; }
    const World& world() const { return *world_; }
    ResourceCache& resources() { return resources_; }
    /// The texts the screens draw, in the language chosen before the first scene (English until then).
    Language& language() { return language_; }
    ComponentRegistry& components() { return components_; }
    SceneLoader& scenes() { return scenes_; }
    Time& time() { return time_; }
    const Time& time() const { return time_; }
    InputState& input() { return input_; }
    Preferences& prefs() { return *prefs_; }
    Clock& clock() { return clock_; }
    NativeQueue& native() { return native_; }
    /// The native side's activity; NoActivity (every call fails) until one is set.
    Activity& activity() { return *activity_; }
    void setActivity(std::unique_ptr<Activity> activity) { activity_ = std::move(activity); }
    /// The sound device; SilentAudio until one is set. Set it before the first scene: clips and audio
    /// sources keep the device they were made with.
    AudioDevice& audio() { return *audio_; }
    void setAudio(std::unique_ptr<AudioDevice> audio);
    /// The picture gallery; NoGallery until one is set.
    Gallery& gallery() { return *gallery_; }
    void setGallery(std::unique_ptr<Gallery> gallery) { gallery_ = std::move(gallery); }
    /// Opens a web or mail address with the platform's handler (a browser, a new e-mail). Addresses that
    /// isOpenableAddress refuses are written to the log as "Address refused: \"…\"" and not opened;
    /// false then. The handler is LoggedAddressOpener until one is set.
    bool openAddress(std::string_view address);
    void setAddressOpener(std::unique_ptr<AddressOpener> opener) { addressOpener_ = std::move(opener); }
    Automation& automation() { return automation_; }
    Renderer& renderer() { return *renderer_; }
    const Screen& screen() const { return screen_; }
    /// A new screen size or density (the window was resized): behaviours hear of it through
    /// onScreenChanged before the next frame.
    void setScreen(const Screen& screen);
    const std::filesystem::path& dataPath() const { return dataDir_; }
    /// The game's local time now.
    LocalDateTime now() const { return clock_.now(time_.time()); }

    /// Builds the named scene at once (the first scene of a run). Throws SceneError.
    void startScene(const std::string& name);

    /// Runs one frame of `dt` seconds: native messages, the gallery's ended saves, input hooks, updates and
    /// routines, drawing, then the end-of-frame changes. Out of memory on the way, the rest of the frame is
    /// dropped and the engine quits for that fault.
    void step(float dt);
    /// Draws the screen cameras and overlays and presents the frame, unless it shows just what the frame
    /// presented last did, or the screen is not seen.
    void render();
    /// Frames presented so far.
    std::uint64_t framesPresented() const { return framesPresented_; }
    /// Whether each frame presents itself when it shows something new (a window), or is drawn only when
    /// asked (headless runs).
    bool rendersEveryFrame() const { return renderEveryFrame_; }
    /// Presents the next frame whatever it shows (the window was uncovered, the device lost its pictures).
    void redraw() { redraw_ = true; }
    /// Whether the screen is seen: a hidden or minimised window, or an app in the background, draws nothing.
    void setVisible(bool visible);
    /// Something changes on its own in the next frame though this one showed nothing new (a tween holding
    /// still): the loop must not wait for input.
    void stayAwake() { wakeBy(time_.time()); }
    /// Something changes on its own at game time `time` (a message due then): the loop wakes by then.
    void wakeBy(double time) { wakeAt_ = std::min(wakeAt_, time); }
    /// Game seconds the loop may wait for input before the next frame: 0 while anything moves or is due,
    /// infinity when nothing will change until the player does something.
    double secondsUntilChange();
    /// The loop waited `seconds` as secondsUntilChange allowed: game time moves on by them (what is due
    /// comes due), but the next frame steps by its own duration alone, so what the press that ended the
    /// wait sets moving does not leap by the whole wait.
    void rested(double seconds) { time_.pass(seconds); }
    /// Draws the frame without presenting it, so it can be read back.
    void draw() { draw(*renderer_); }
    /// Draws one camera into its target (or the screen).
    void renderCamera(Camera& camera);
    /// After the next frame the player sees, has the renderer make ahead what `camera` would draw with its
    /// object anywhere from x `fromX` to `toX` (prepareCameraReach), so a pan finds its pictures made and
    /// entering a scene waits for none of them. Asked again before then, the last ask counts. Headless
    /// runs, which draw only when a script asks, never show such a frame.
    void prepareCameraReach(Camera& camera, float fromX, float toX);
    /// Runs each frame before the behaviours' updates (the UI event dispatcher).
    void addFrameHook(std::function<void()> hook) { frameHooks_.push_back(std::move(hook)); }
    /// Draws after the world's cameras (the UI canvas).
    void addOverlay(std::function<void(Renderer&)> overlay) { overlays_.push_back(std::move(overlay)); }

    /// The application's pause notification: true going to the background, false coming back.
    void applicationPause(bool paused);
    /// The game ends itself (the back key on the main menu, the native side's exit).
    void quit() { quit_ = true; }
    /// The game is ended from outside (a signal, the window closed), as a phone stops an app: a script
    /// stops wherever it is.
    void stop() { quit_ = stopped_ = true; }
    bool quitRequested() const { return quit_; }
    bool stoppedFromOutside() const { return stopped_; }
    /// Quits because the game cannot go on (`why`, logged by the caller): the way out still saves, and
    /// the process then says why and ends with a failure status.
    void quitForFault(std::string why) {
        fault_ = std::move(why);
        quit_ = true;
    }
    const std::string& fault() const { return fault_; }
    /// A save that failed (logged where it was tried): "the room", "the preferences". The way out takes
    /// those of its own saves, to say which failed.
    void saveFailed(std::string what) { failedSaves_.push_back(std::move(what)); }
    std::vector<std::string> takeFailedSaves() { return std::exchange(failedSaves_, {}); }

  private:
    /// Registers the component types every scene may name, the UI toolkit's among them. Defined at the
    /// engine layer's top (standard_parts.cpp): the parts come from folders above this one.
    void addStandardParts();
    void deliverNativeMessages();
    void draw(Renderer& renderer);

    std::filesystem::path dataDir_;
    Screen screen_;
    bool renderEveryFrame_;
    std::unique_ptr<FrameRecord> frame_;  // the calls of this frame
    std::unique_ptr<FrameRecord> shown_;  // and of the frame presented last
    std::uint64_t framesPresented_ = 0;
    struct Reach {
        ComponentHandle<Camera> camera;
        float fromX, toX;
    };
    std::optional<Reach> reach_;  // made ahead after the next frame presented
    // Frames in a row that showed nothing new and in which the world did not stir. What a frame changes
    // unseen (a flag a routine or timed code sets) is drawn by a later frame, once the behaviours that
    // read it update; one that updates before the writer sees it a frame late, and a chain of such
    // readers later still: the loop rests only after a few such frames.
    int stillFrames_ = 0;
    static constexpr int kStillFramesBeforeRest = 3;
    bool redraw_ = false;
    bool visible_ = true;
    double wakeAt_ = std::numeric_limits<double>::infinity();
    Renderer* renderer_;
    std::unique_ptr<AudioDevice> audio_;  // before the resources: clips go before their device
    ComponentRegistry components_;
    ResourceCache resources_;
    Language language_;
    Time time_;
    InputState input_;
    Clock clock_;
    NativeQueue native_;
    std::unique_ptr<Activity> activity_;
    std::unique_ptr<Gallery> gallery_ = std::make_unique<NoGallery>();
    std::unique_ptr<AddressOpener> addressOpener_;
    Automation automation_;
    std::unique_ptr<Preferences> prefs_;
    SceneLoader scenes_;
    std::unique_ptr<World> world_;
    std::vector<std::function<void()>> frameHooks_;
    std::vector<std::function<void(Renderer&)>> overlays_;
    bool quit_ = false;
    bool stopped_ = false;
    std::string fault_;
    std::vector<std::string> failedSaves_;
};

}  // namespace platform
