/*
 * Keeps the canvases of one engine in drawing order and runs them through layout, pointer input
 * and drawing. layout() rebuilds active_ from canvases_, and hit tests, drawing and locate() all
 * walk that list, so it must be fresh before they use it. Drawing goes from back to front,
 * searches from front to back.
 */
#include "platform/ui/ui_system.hpp"

#include <algorithm>
#include <stdexcept>
#include <unordered_map>

#include "platform/scene/engine.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/event_dispatcher.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text_rasteriser.hpp"
#include "platform/ui/text_widget.hpp"

namespace platform::ui {

namespace {
// One UI system per engine; the engine's hooks own it, so it goes when the engine does.
std::unordered_map<const Engine*, UiSystem*>& systems() {
    static std::unordered_map<const Engine*, UiSystem*> map;
    return map;
}
}  // namespace

// Each hook's lambda holds a share of the system, which therefore lives until the last hook is
// gone. The map keeps only a plain pointer for of().
void UiSystem::install(Engine& engine) {
    auto system = std::make_shared<UiSystem>(engine);
    systems()[&engine] = system.get();
    engine.addFrameHook([system] { system->frame(); });
    engine.addOverlay([system](Renderer& r) { system->draw(r); });
    engine.automation().addLocator([system](std::string_view name) { return system->locate(name); });
    engine.automation().addTextReader([system](std::string_view name) { return system->shownText(name); });
}

UiSystem& UiSystem::of(Engine& engine) {
    auto it = systems().find(&engine);
    if (it == systems().end())
        throw std::logic_error("the engine has no UI system");
    return *it->second;
}

UiSystem::~UiSystem() {
    auto it = systems().find(engine_);
    // A later install() for the same engine replaces the entry, and the older system must not
    // remove its successor's.
    if (it != systems().end() && it->second == this)
        systems().erase(it);
}

void UiSystem::addCanvas(Canvas* canvas) {
    canvases_.push_back(canvas);
}

void UiSystem::removeCanvas(Canvas* canvas) {
    std::erase(canvases_, canvas);
    // Also taken out of the active list, which would otherwise point at the removed canvas until
    // the next layout().
    std::erase(active_, canvas);
}

void UiSystem::setTextRasteriser(std::unique_ptr<TextRasteriser> rasteriser) {
    rasteriser_ = std::move(rasteriser);
}

void UiSystem::layout() {
    active_.clear();
    for (Canvas* c : canvases_)
        if (c->enabled && !c->gameObject().destroyPending() && c->gameObject().activeInHierarchy())
            active_.push_back(c);
    // The sort is stable, so canvases with equal sortingOrder stay in the order they were added,
    // the later one on top.
    std::stable_sort(active_.begin(), active_.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    for (Canvas* c : active_) c->layout();
}

// Uses the rectangles and order of the last layout(); a negative node means the canvas was missed.
UiSystem::Hit UiSystem::hitTest(Vec2 point) const {
    for (auto it = active_.rbegin(); it != active_.rend(); ++it)
        if (int node = (*it)->hitTest(point); node >= 0)
            return {*it, node};
    return {};
}

void UiSystem::frame() {
    layout();
    EventDispatcher* d = EventDispatcher::current();
    // The current dispatcher is not tied to this system, so one that belongs to another engine is
    // passed over.
    if (d && &d->engine() == engine_ && d->isEnabled() && d->gameObject().activeInHierarchy())
        d->process();
}

void UiSystem::draw(Renderer& renderer) {
    // Laid out again because objects may have changed since frame() ran.
    layout();
    for (Canvas* c : active_) c->draw(renderer, *this);
}

std::optional<Vec2> UiSystem::locate(std::string_view name) {
    layout();
    for (auto c = active_.rbegin(); c != active_.rend(); ++c) {
        const auto& nodes = (*c)->nodes();
        // Backwards, so when several nodes share the name the last one of the topmost canvas wins.
        for (auto n = nodes.rbegin(); n != nodes.rend(); ++n)
            if (n->rect->gameObject().name() == name)
                return n->rect->screenCenter();
    }
    return std::nullopt;
}

std::optional<std::string> UiSystem::shownText(std::string_view name) const {
    const GameObject* o = engine_->world().find(name);
    const TextWidget* t = o ? o->getComponent<TextWidget>() : nullptr;
    if (!t)
        return std::nullopt;
    return t->shownText();
}

}  // namespace platform::ui
