#include "platform/sdl/sdl_app.hpp"

#include <atomic>
#include <cmath>
#include <optional>
#include <utility>

#if defined(SDL_VIDEO_DRIVER_X11)
#include <SDL_syswm.h>
#include <dlfcn.h>
#endif

#include "platform/os/log.hpp"
#include "platform/sdl/ttf_rasteriser.hpp"
#include "platform/ui/ui_system.hpp"

namespace platform::sdl {

namespace {

/// The keys the game asks about; the others are not passed on.
std::optional<KeyCode> keyCode(SDL_Keycode sym) {
    switch (sym) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            return KeyCode::Escape;
        case SDLK_y:
            return KeyCode::Y;
        case SDLK_z:
            return KeyCode::Z;
        case SDLK_LSHIFT:
            return KeyCode::LeftShift;
        case SDLK_RSHIFT:
            return KeyCode::RightShift;
        case SDLK_LCTRL:
            return KeyCode::LeftControl;
        case SDLK_RCTRL:
            return KeyCode::RightControl;
        default:
            return std::nullopt;
    }
}

#if defined(__ANDROID__)
// The whole screen, system bars hidden (SDL's activity goes immersive for a full-screen window); a
// resizable window would also let SDL's activity turn the phone to any orientation.
constexpr Uint32 kWindowKind = SDL_WINDOW_FULLSCREEN;
#else
constexpr Uint32 kWindowKind = SDL_WINDOW_RESIZABLE;
#endif

#if defined(SDL_VIDEO_DRIVER_X11)
std::atomic<bool>* xDisplayLost = nullptr;

// In place of Xlib's, which prints a line and ends the process.
int xConnectionBroken(Display*) {
    return 0;
}

void xKeepGoing(Display*, void*) {
    *xDisplayLost = true;
}
#endif

}  // namespace

void SdlApp::surviveDisplayLoss() {
#if defined(SDL_VIDEO_DRIVER_X11)
    // Xlib ends the process when its connection to the X server breaks, before anything is saved. With its
    // error and exit handlers replaced it returns instead, every later call on that connection doing
    // nothing, and the frame loop leaves by the way out. Both are looked up where SDL loaded the library;
    // the exit handler came with libX11 1.7.
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window_, &info) || info.subsystem != SDL_SYSWM_X11)
        return;
    void* xlib = dlopen("libX11.so.6", RTLD_NOW | RTLD_NOLOAD);
    const auto setError =
        xlib ? reinterpret_cast<int (*(*)(int (*)(Display*)))(Display*)>(dlsym(xlib, "XSetIOErrorHandler"))
             : nullptr;
    const auto setExit = xlib ? reinterpret_cast<void (*)(Display*, void (*)(Display*, void*), void*)>(
                                    dlsym(xlib, "XSetIOErrorExitHandler"))
                              : nullptr;
    if (setError && setExit) {
        xDisplayLost = &displayLost_;
        setError(&xConnectionBroken);
        setExit(info.info.x11.display, &xKeepGoing, nullptr);
    } else {
        Log::info("This X library cannot outlive its display: losing it ends the game unsaved");
    }
    if (xlib)
        dlclose(xlib);
#endif
}

std::unique_ptr<SdlApp> SdlApp::create(const Config& config, std::string* error) {
    auto app = std::unique_ptr<SdlApp>(new SdlApp(config));
    if (config.headless) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
    // Fingers drive the primary pointer ourselves; SDL's mouse events made from touches would double it,
    // as would the touches SDL makes from a mouse on Android (a Chromebook's or a desktop mode's click).
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    // Landscape either way up: without the hint SDL's activity lets the phone turn the game to portrait.
    SDL_SetHint(SDL_HINT_ORIENTATIONS, "LandscapeLeft LandscapeRight");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        *error = std::string("cannot start SDL: ") + SDL_GetError();
        return nullptr;
    }
    const int w = config.width > 0 ? config.width : (config.headless ? 1920 : 1280);
    const int h = config.height > 0 ? config.height : (config.headless ? 1080 : 720);
    SDL_Renderer* r = nullptr;
    if (config.headless) {
        app->surface_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        if (app->surface_)
            r = SDL_CreateSoftwareRenderer(app->surface_);
        app->dpi_ = config.dpi.value_or(320);
    } else {
        app->window_ = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        w, h, SDL_WINDOW_ALLOW_HIGHDPI | kWindowKind);
        if (app->window_)
            r = SDL_CreateRenderer(
                app->window_, -1,
                SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_TARGETTEXTURE);
        if (app->window_ && !r)
            r = SDL_CreateRenderer(app->window_, -1, SDL_RENDERER_TARGETTEXTURE);
        float ddpi = 0;
        const int display = app->window_ ? SDL_GetWindowDisplayIndex(app->window_) : 0;
        if (SDL_GetDisplayDPI(display, &ddpi, nullptr, nullptr) != 0 || !(ddpi > 0))
            ddpi = 96;
        app->dpi_ = config.dpi.value_or(ddpi);
    }
    if (!r) {
        *error = std::string("cannot create the renderer: ") + SDL_GetError();
        return nullptr;
    }
    if (app->window_)
        app->surviveDisplayLoss();
    app->renderer_ = std::make_unique<SdlRenderer>(r);
    // A raster made ahead wakes the loop's wait, to be brought in while nothing else happens.
    if (const Uint32 wake = SDL_RegisterEvents(1); wake != static_cast<Uint32>(-1)) {
        app->madeAhead_ = wake;
        app->renderer_->onPrepared([wake] {
            SDL_Event e{};
            e.type = wake;
            SDL_PushEvent(&e);
        });
    }
    app->lastTicks_ = app->frameStart_ = SDL_GetPerformanceCounter();
    if (SDL_DisplayMode mode;
        app->window_ && SDL_GetCurrentDisplayMode(SDL_GetWindowDisplayIndex(app->window_), &mode) == 0 &&
        mode.refresh_rate > 0)
        app->framePeriod_ = 1.0 / mode.refresh_rate;
    return app;
}

SdlApp::~SdlApp() {
    SDL_SetEventFilter(nullptr, nullptr);
    renderer_.reset();
    if (surface_)
        SDL_FreeSurface(surface_);
    if (window_)
        SDL_DestroyWindow(window_);
    // SDL keeps a second connection to the X server, which Xlib would end the process on as SDL closes it.
    // Nothing is left to put away there once the server is gone.
    if (!displayLost_)
        SDL_Quit();
}

Screen SdlApp::screen() const {
    const RectI size = renderer_->outputSize();
    return {size.w, size.h, dpi_};
}

void SdlApp::attach(Engine& engine) {
    engine_ = &engine;
    pauses_ = std::make_unique<PauseHandOff>([&engine](bool paused) { engine.applicationPause(paused); });
    ui::UiSystem::of(engine).setTextRasteriser(std::make_unique<TtfRasteriser>());
    SDL_SetEventFilter(&SdlApp::eventFilter, this);
}

int SdlApp::eventFilter(void* self, SDL_Event* event) {
    // On Android this may run on Java's thread, in the middle of the main thread's frame.
    auto* app = static_cast<SdlApp*>(self);
    if (!app->pauses_)
        return 1;
    switch (event->type) {
        case SDL_APP_WILLENTERBACKGROUND:
            app->background_ = true;
            app->pauses_->notify(true);
            return 0;
        case SDL_APP_DIDENTERFOREGROUND:
            app->background_ = false;
            app->pauses_->notify(false);
            return 0;
        default:
            return 1;
    }
}

Vec2 SdlApp::toScreen(int x, int y) const {
    // Window coordinates (points, origin top-left) to drawable pixels with the origin bottom-left.
    int ww = 1, wh = 1;
    if (window_)
        SDL_GetWindowSize(window_, &ww, &wh);
    const Screen s = screen();
    const float sx = window_ ? static_cast<float>(s.width) / static_cast<float>(std::max(ww, 1)) : 1.0f;
    const float sy = window_ ? static_cast<float>(s.height) / static_cast<float>(std::max(wh, 1)) : 1.0f;
    return {static_cast<float>(x) * sx, static_cast<float>(s.height) - static_cast<float>(y) * sy};
}

bool SdlApp::pumpEvents(Engine& engine) {
    if (pauses_)
        pauses_->runPending();
    InputState& input = engine.input();
    // Pumped and taken rather than polled: polling pushes a sentinel event through the event filter's
    // lock, which another thread's pause notification holds while it waits for this thread.
    SDL_PumpEvents();
    SDL_Event e;
    while (SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) {
        switch (e.type) {
            case SDL_QUIT:
                quit_ = true;
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                    engine.setScreen(screen());
                // Uncovered or resized, the window needs its frame again.
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                    e.window.event == SDL_WINDOWEVENT_EXPOSED)
                    engine.redraw();
                break;
            case SDL_RENDER_TARGETS_RESET:
            case SDL_RENDER_DEVICE_RESET:
                afterRenderReset(e.type == SDL_RENDER_DEVICE_RESET);
                break;
            case SDL_MOUSEBUTTONDOWN:
                if (e.button.which != SDL_TOUCH_MOUSEID)
                    input.pointerDown(toScreen(e.button.x, e.button.y), e.button.button - 1);
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.which != SDL_TOUCH_MOUSEID)
                    input.pointerUp(toScreen(e.button.x, e.button.y), e.button.button - 1);
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.which != SDL_TOUCH_MOUSEID)
                    input.pointerMove(toScreen(e.motion.x, e.motion.y));
                break;
            case SDL_MOUSEWHEEL:
                if (e.wheel.which != SDL_TOUCH_MOUSEID) {
                    const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
                    input.wheel({e.wheel.preciseX * flip, e.wheel.preciseY * flip});
                }
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                // A mouse's touches, should SDL still make them: the mouse events above are the press.
                if (e.tfinger.touchId == SDL_MOUSE_TOUCHID)
                    break;
                const Screen s = screen();
                const Vec2 p{e.tfinger.x * static_cast<float>(s.width),
                             static_cast<float>(s.height) - e.tfinger.y * static_cast<float>(s.height)};
                const auto id = static_cast<int>(e.tfinger.fingerId);
                if (e.type == SDL_FINGERDOWN) {
                    input.touch(id, p, TouchPhase::Began);
                    if (primaryFinger_ < 0) {
                        primaryFinger_ = e.tfinger.fingerId;
                        input.pointerDown(p);
                    }
                } else if (e.type == SDL_FINGERMOTION) {
                    input.touch(id, p, TouchPhase::Moved);
                    if (e.tfinger.fingerId == primaryFinger_)
                        input.pointerMove(p);
                } else {
                    input.touch(id, p, TouchPhase::Ended);
                    if (e.tfinger.fingerId == primaryFinger_) {
                        primaryFinger_ = -1;
                        input.pointerUp(p);
                    }
                }
                break;
            }
            case SDL_KEYDOWN:
                if (e.key.keysym.sym == SDLK_F11 && !e.key.repeat)
                    toggleFullScreen();
                if (const auto key = keyCode(e.key.keysym.sym); key && !e.key.repeat)
                    input.keyDown(*key);
                break;
            case SDL_KEYUP:
                if (const auto key = keyCode(e.key.keysym.sym))
                    input.keyUp(*key);
                break;
            default:
                break;
        }
    }
    if (displayLost_ && !std::exchange(quit_, true))
        Log::info("The display went away; leaving");
    const bool unseen =
        window_ && (SDL_GetWindowFlags(window_) & (SDL_WINDOW_HIDDEN | SDL_WINDOW_MINIMIZED)) != 0;
    engine.setVisible(!background_ && !unseen && !displayLost_);
    return !quit_;
}

void SdlApp::toggleFullScreen() {
    if (!window_)
        return;
    const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    // The resize that follows refits the game.
    if (SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
        Log::info(std::string("Cannot switch full screen: ") + SDL_GetError());
}

float SdlApp::frameSeconds() {
    const Uint64 now = SDL_GetPerformanceCounter();
    const double seconds =
        static_cast<double>(now - lastTicks_) / static_cast<double>(SDL_GetPerformanceFrequency());
    lastTicks_ = now;
    // A long stall (a breakpoint, a dragged window) must not fast-forward the game.
    return static_cast<float>(std::min(seconds, 0.1));
}

void SdlApp::waitForChange(Engine& engine) {
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    auto since = [&](Uint64 start) {
        return static_cast<double>(SDL_GetPerformanceCounter() - start) / frequency;
    };
    // Where the driver does not wait for the display (no vsync, or vsync ignored), frames would come as
    // fast as they can be made. The time left before the next frame first brings in pictures made ahead.
    auto early = [&] { return framePeriod_ - 0.001 - since(frameStart_); };
    if (early() > 0)
        renderer_->takePrepared(early());
    if (const double left = early(); left > 0)
        SDL_Delay(static_cast<Uint32>(left * 1000));
    const Uint64 start = SDL_GetPerformanceCounter();
    const double idle = engine.secondsUntilChange();
    if (idle > 0) {
        // Android's back end delivers its events from the Java thread, through our event filter, which
        // may be waiting for this thread: there the wait is a frame at a time, events pumped between.
#ifdef __ANDROID__
        renderer_->takePrepared(std::min(idle, framePeriod_));
        if (const double left = std::min(idle, framePeriod_) - since(start); left > 0)
            SDL_Delay(static_cast<Uint32>(left * 1000));
#else
        constexpr double kLongest = 24 * 3600;  // SDL counts its wait in int milliseconds
        for (bool more = true; more;) {
            more = renderer_->takePrepared(framePeriod_);
            const double left = std::min(idle - since(start), kLongest);
            if (left <= 0 || SDL_WaitEventTimeout(nullptr, static_cast<int>(std::ceil(left * 1000))) == 0 ||
                displayLost_)
                break;
            // Woken by pictures made ahead alone: they are brought in, and the wait goes on.
            if (madeAhead_ == 0 || SDL_HasEvents(SDL_FIRSTEVENT, madeAhead_ - 1) ||
                SDL_HasEvents(madeAhead_ + 1, SDL_LASTEVENT))
                break;
            SDL_FlushEvent(madeAhead_);
        }
#endif
        // Game time that passed with nothing to show: the engine's clock has it, the next frame's
        // duration does not.
        const Uint64 waited = SDL_GetPerformanceCounter() - start;
        lastTicks_ += waited;
        engine.rested(static_cast<double>(waited) / frequency);
    }
    frameStart_ = SDL_GetPerformanceCounter();
}

void SdlApp::frame(Engine& engine, float dt) {
    // SDL_QUIT comes from outside the game: a closed window or a signal.
    if (!pumpEvents(engine))
        engine.stop();
    engine.step(dt);
}

std::filesystem::path SdlApp::defaultDataDir() {
#ifndef __ANDROID__
    // An empty variable counts as unset, as for the gallery: SDL would take "" for the home folder and
    // put the data under "/.local/share".
    const auto set = [](const char* name) {
        const char* value = SDL_getenv(name);
        return value && *value;
    };
    if (!set("XDG_DATA_HOME") && !set("HOME"))
        return std::filesystem::current_path() / "dollhouse-data";
#endif
    char* pref = SDL_GetPrefPath("morvane", "dollhouse");
    if (!pref)
        return std::filesystem::current_path() / "dollhouse-data";
    std::filesystem::path p(pref);
    SDL_free(pref);
    return p;
}

std::optional<std::filesystem::path> SdlApp::findAssets() {
    std::error_code ec;
    if (char* base = SDL_GetBasePath()) {
        const std::filesystem::path dir(base);
        SDL_free(base);
        for (const auto& candidate : {dir / "assets", dir / DH_INSTALLED_ASSETS})
            if (std::filesystem::is_directory(candidate / "scenes", ec))
                return candidate;
    }
    const std::filesystem::path source(DH_SOURCE_ASSETS);
    if (std::filesystem::is_directory(source / "scenes", ec))
        return source;
    return std::nullopt;
}

}  // namespace platform::sdl
