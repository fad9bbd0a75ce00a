#include "platform/scene/engine.hpp"

#include <algorithm>
#include <new>
#include <typeinfo>

#include "platform/audio/silent_audio.hpp"
#include "platform/files/atomic_file.hpp"
#include "platform/os/log.hpp"
#include "platform/os/text_escape.hpp"
#include "platform/render/frame_record.hpp"
#include "platform/render/renderer.hpp"
#include "platform/scene/camera.hpp"
#include "platform/scene/collider.hpp"
#include "platform/scene/sprite_renderer.hpp"
#include "platform/scene/standard_loaders.hpp"
#include "platform/scene/world_renderer.hpp"
#include "platform/threads/worker_pool.hpp"

namespace platform {

namespace {
std::shared_ptr<const AssetReader> assetsOf(EngineOptions& options) {
    if (!options.assetReader)
        options.assetReader = std::make_shared<FolderAssets>(options.assets);
    return options.assetReader;
}

std::filesystem::path ensureFolder(const std::filesystem::path& dir) {
    if (std::string why; !makeWritableFolder(dir, &why))
        Log::info("Cannot use the data folder: " + why);
    return dir;
}

// The cameras that draw to the screen each frame, in drawing order (increasing depth).
std::vector<Camera*> screenCameras(const World& world) {
    std::vector<Camera*> cameras;
    world.forEachActive([&](GameObject& o) {
        for (const auto& component : o.components()) {
            Component& candidate = *component;
            if (typeid(candidate) != typeid(Camera))
                continue;
            auto* c = static_cast<Camera*>(&candidate);
            if (c->enabled && !c->renderOnRequest && !c->targetTexture)
                cameras.push_back(c);
        }
    });
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](Camera* a, Camera* b) { return a->depth < b->depth; });
    return cameras;
}

// The world's objects, for scripts: the centre of what is drawn (or of the collider), seen through the
// screen camera drawn last among those that show the object's layer.
std::optional<Vec2> locateObject(const World& world, std::string_view name) {
    const GameObject* o = world.find(name);
    if (!o)
        return std::nullopt;
    Vec3 centre = o->position();
    if (const auto* s = o->getComponent<SpriteRenderer>(); s && s->sprite) {
        const Rect b = s->worldBounds();
        centre = {b.x + b.w / 2, b.y + b.h / 2, centre.z};
    } else if (const auto* c = o->getComponent<Collider2D>()) {
        const Vec2 m = c->bounds().center();
        centre = {m.x, m.y, centre.z};
    }
    const auto cameras = screenCameras(world);
    const auto seeing = std::find_if(cameras.rbegin(), cameras.rend(), [&](const Camera* cam) {
        return (cam->cullingMask & (1u << o->layer())) != 0;
    });
    if (seeing == cameras.rend())
        return std::nullopt;
    const Vec3 p = (*seeing)->worldToScreenPoint(centre);
    return Vec2{p.x, p.y};
}
}  // namespace

Engine::Engine(EngineOptions options, Renderer& renderer)
    : dataDir_(ensureFolder(options.dataDir)),
      screen_(options.screen),
      renderEveryFrame_(options.renderEveryFrame),
      renderer_(&renderer),
      audio_(std::make_unique<SilentAudio>()),
      resources_(assetsOf(options), "resources/"),
      language_(resources_),
      activity_(std::make_unique<NoActivity>()),
      addressOpener_(std::make_unique<LoggedAddressOpener>()),
      prefs_(std::make_unique<Preferences>(dataDir_ / "preferences.json")),
      scenes_(*this, assetsOf(options)),
      world_(std::make_unique<World>(*this)) {
    addStandardLoaders(resources_);
    addAudioClipLoader(resources_, *audio_);
    automation_.addLocator([this](std::string_view name) { return locateObject(*world_, name); });
    automation_.addPresence([this](std::string_view name) { return world_->find(name) != nullptr; });
    // After the world's locator: widgets are drawn over the world, so their locator answers first.
    addStandardParts();
    // The worker threads are made now, so the first picture or raster batch does not wait for them.
    WorkerPool::shared();
}

Engine::~Engine() {
    // Behaviours may reach the engine while they are destroyed: drop the world first.
    world_.reset();
}

void Engine::setAudio(std::unique_ptr<AudioDevice> audio) {
    audio_ = std::move(audio);
    addAudioClipLoader(resources_, *audio_);
}

bool Engine::openAddress(std::string_view address) {
    if (!isOpenableAddress(address)) {
        Log::info("Address refused: " + quote(address));
        return false;
    }
    addressOpener_->open(addressToOpen(address));
    return true;
}

void Engine::startScene(const std::string& name) {
    if (world_->openScene(name))
        world_->endFrame();
}

void Engine::step(float dt) {
    time_.advance(dt);
    // What a behaviour asked to wake for is due: the change it makes may show only in later frames.
    if (time_.time() >= wakeAt_)
        stillFrames_ = 0;
    wakeAt_ = std::numeric_limits<double>::infinity();
    // Out of memory in the middle of a frame (an update, the pictures drawn): the game cannot go on, and
    // leaves by the way out, which saves what it holds rather than lose the run's changes with the process.
    try {
        deliverNativeMessages();
        gallery_->deliver();
        for (auto& hook : frameHooks_) hook();
        world_->update();
        if (renderEveryFrame_)
            render();
        world_->endFrame();
        if (world_->takeStirred())
            stillFrames_ = 0;
    } catch (const std::bad_alloc&) {
        Log::info("Not enough memory for a frame; leaving");
        quitForFault("not enough memory for a frame");
    }
    input_.endFrame();
}

void Engine::deliverNativeMessages() {
    for (auto& m : native_.takeAll())
        if (!world_->sendMessage(m.object, m.method, m.text))
            Log::info("Native message " + m.method + " found no receiver");
}

void Engine::renderCamera(Camera& camera) {
    renderer_->setTarget(camera.targetTexture);
    drawCameraView(*world_, camera, *renderer_);
    renderer_->setTarget(nullptr);
}

void Engine::render() {
    if (!frame_)
        frame_ = std::make_unique<FrameRecord>(*renderer_);
    frame_->reset();
    draw(*frame_);
    // A frame drawn again only because it was asked for (an uncovered window) shows nothing new.
    const bool changed = !shown_ || !frame_->sameAs(*shown_);
    stillFrames_ = changed ? 0 : stillFrames_ + 1;
    if (!(changed || redraw_) || !visible_)
        return;
    frame_->replay();
    renderer_->present();
    std::swap(frame_, shown_);
    redraw_ = false;
    ++framesPresented_;
    if (reach_) {
        if (Camera* camera = reach_->camera.get())
            platform::prepareCameraReach(*world_, *camera, *renderer_, reach_->fromX, reach_->toX);
        reach_.reset();
    }
}

void Engine::prepareCameraReach(Camera& camera, float fromX, float toX) {
    reach_ = Reach{{camera.gameObject().handle(), &camera}, fromX, toX};
}

void Engine::draw(Renderer& renderer) {
    renderer_->setTarget(nullptr);
    renderer.clear(Color::black());
    for (Camera* c : screenCameras(*world_)) drawCameraView(*world_, *c, renderer);
    for (auto& overlay : overlays_) overlay(renderer);
}

void Engine::setVisible(bool visible) {
    // What was presented while hidden may be gone: the first frame seen again is drawn.
    if (visible && !visible_)
        redraw_ = true;
    visible_ = visible;
}

double Engine::secondsUntilChange() {
    const double now = time_.time();
    double wait = std::min(world_->routines().secondsUntilDue(now), wakeAt_ - now);
    // Unseen, frames that would show something new only wait for what is due.
    if (visible_ && (stillFrames_ < kStillFramesBeforeRest || redraw_))
        wait = 0;
    if (quit_ || !native_.empty() || world_->startsPending())
        wait = 0;
    return std::max(0.0, wait);
}

void Engine::setScreen(const Screen& screen) {
    const bool changed =
        screen.width != screen_.width || screen.height != screen_.height || screen.dpi != screen_.dpi;
    screen_ = screen;
    if (changed)
        world_->screenChanged();
}

void Engine::applicationPause(bool paused) {
    world_->applicationPause(paused);
}

}  // namespace platform
