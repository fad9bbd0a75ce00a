#pragma once

#include <SDL.h>

#include <atomic>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/scene/engine.hpp"
#include "platform/sdl/sdl_renderer.hpp"
#include "platform/threads/pause_hand_off.hpp"

namespace platform::sdl {

/// SDL2 set up for one run: a window with the accelerated renderer, or (headless) no window, a software
/// renderer on a surface, and SDL's dummy audio driver. Turns SDL's events into the engine's input.
class SdlApp {
  public:
    struct Config {
        bool headless = false;
        int width = 0, height = 0;  // pixels; 0 picks 1280x720 in a window, 1920x1080 headless
        std::optional<float> dpi;   // overrides the display's density (headless: 320)
        std::string title = "Doll House";
    };

    /// nullptr with `error` set when SDL cannot start.
    static std::unique_ptr<SdlApp> create(const Config& config, std::string* error);
    ~SdlApp();
    SdlApp(const SdlApp&) = delete;
    SdlApp& operator=(const SdlApp&) = delete;

    SdlRenderer& renderer() { return *renderer_; }
    /// The drawable size in pixels and the density.
    Screen screen() const;
    bool headless() const { return config_.headless; }
    /// The window; nullptr headless.
    SDL_Window* window() const { return window_; }

    /// Routes the application's background and foreground notifications from SDL's event filter to
    /// `engine`'s pause step on the main thread (the calling one), before the system may freeze the process.
    void attach(Engine& engine);
    /// Runs the pause notifications handed over by other threads, then moves pending events into the
    /// engine's input; false once the player closed the window or the display went away.
    bool pumpEvents(Engine& engine);
    /// Between a window and the whole screen (F11); nothing headless.
    void toggleFullScreen();
    /// Seconds since the previous call (real time), for frames in a window: a stall counts as a tenth of
    /// a second at most, a wait in waitForChange not at all (the engine has it as rested time).
    float frameSeconds();
    /// Before a frame in a window: waits while nothing would change (for the next event, or until the next
    /// routine or tween is due), and never starts frames faster than the display refreshes. Meanwhile the
    /// renderer brings in what it made ahead.
    void waitForChange(Engine& engine);
    /// One frame: the pending events into the engine's input (a closed window or a signal stops it), then a
    /// step of `dt` seconds.
    void frame(Engine& engine, float dt);
    /// One turn of a window's loop: waits while nothing would change, then a frame of the time that passed.
    void windowFrame(Engine& engine) {
        waitForChange(engine);
        frame(engine, frameSeconds());
    }

    /// The per-user data folder.
    static std::filesystem::path defaultDataDir();
    /// The assets folder: beside the binary, in the share folder of an installed game (share/dollhouse from
    /// its bin folder), or the source tree the binary was built from.
    static std::optional<std::filesystem::path> findAssets();

  private:
    /// SDL_RENDER_TARGETS_RESET (what was drawn into textures is lost) or SDL_RENDER_DEVICE_RESET (the
    /// textures themselves): textures are made again as needed and the screen drawn anew.
    void afterRenderReset(bool deviceLost);
    explicit SdlApp(const Config& config) : config_(config) {}
    // A window's X connection that breaks (the X server gone) asks the frame loop to leave, instead of
    // ending the process.
    void surviveDisplayLoss();
    static int eventFilter(void* self, SDL_Event* event);
    Vec2 toScreen(int x, int y) const;

    Config config_;
    SDL_Window* window_ = nullptr;
    SDL_Surface* surface_ = nullptr;
    std::unique_ptr<SdlRenderer> renderer_;
    Engine* engine_ = nullptr;
    std::unique_ptr<PauseHandOff> pauses_;
    float dpi_ = 320;
    Uint64 lastTicks_ = 0;
    Uint64 frameStart_ = 0;
    double framePeriod_ = 1.0 / 60;
    Uint32 madeAhead_ = 0;  // the event a raster made ahead sends; 0 when SDL had none to give
    std::atomic<bool> background_{false};
    std::atomic<bool> displayLost_{false};  // set on the thread whose X call found the connection broken
    SDL_FingerID primaryFinger_ = -1;
    bool quit_ = false;
};

}  // namespace platform::sdl
