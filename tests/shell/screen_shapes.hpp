#pragma once

#include <string>
#include <vector>

#include "platform/scene/camera.hpp"
#include "platform/scene/collider.hpp"
#include "platform/scene/engine.hpp"
#include "platform/scene/game_object.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/ui_system.hpp"
#include "services/run_state.hpp"

namespace shell::testing {

/// The screens of phones and tablets: 4:3, 16:9, 19.5:9 and 20:9, at the densities they come in (a small
/// 16:9 screen is not made above `maxDpi`: it would be a phone under 3 inches wide).
struct ScreenShape {
    int width, height;
    const char* name;
    float maxDpi = 480;
};
inline constexpr ScreenShape kScreenShapes[] = {{2048, 1536, "4:3"},
                                                {1920, 1080, "16:9"},
                                                {1280, 720, "16:9 small", 320},
                                                {2340, 1080, "19.5:9"},
                                                {2400, 1080, "20:9"}};
inline constexpr float kDensities[] = {160, 320, 400, 480};

/// What is wrong with the hit areas of the buttons on show, widgets and the world's sprite buttons (while
/// their gate is open): each is at least 48 dp (a fingertip) each way where it shows whole, the widget's
/// catches presses all over, and no two overlap. One line a fault.
inline std::vector<std::string> hitAreaFaults(platform::Engine& engine) {
    namespace ui = platform::ui;
    const platform::Screen& s = engine.screen();
    const float side = ui::Canvas::kMinHitDp * s.dpi / 160 - 0.01f;
    const platform::Rect screen{0, 0, static_cast<float>(s.width), static_cast<float>(s.height)};
    auto overlap = [](const platform::Rect& a, const platform::Rect& b) {
        return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
    };
    auto inside = [](const platform::Rect& r, const platform::Rect& in) {
        return r.x >= in.x && r.y >= in.y && r.x + r.w <= in.x + in.w && r.y + r.h <= in.y + in.h;
    };
    std::vector<std::pair<std::string, platform::Rect>> hits;
    std::vector<std::string> faults;
    auto add = [&](const std::string& name, const platform::Rect& hit) {
        if (hit.w < side || hit.h < side)
            faults.push_back(name + "'s hit area is " + std::to_string(hit.w * 160 / s.dpi) + " x " +
                             std::to_string(hit.h * 160 / s.dpi) + " dp");
        for (const auto& [other, r] : hits)
            if (overlap(hit, r))
                faults.push_back(name + "'s hit area overlaps " + other + "'s");
        hits.emplace_back(name, hit);
    };
    for (const ui::Canvas* canvas : ui::UiSystem::of(engine).canvases()) {
        const auto& nodes = canvas->nodes();
        for (int i = 0; i < static_cast<int>(nodes.size()); ++i) {
            const auto& n = nodes[i];
            const ui::Button* b = n.rect->parts().button;
            if (!b || !b->enabled || n.alpha <= 0 || !n.blocksRaycasts || !inside(n.screen, n.clip) ||
                !inside(n.screen, screen))
                continue;
            const std::string name = n.rect->gameObject().name();
            // A button under an open panel is out of reach, not too small; one in reach takes a press
            // near each edge of its area.
            auto reaches = [&](platform::Vec2 p) {
                const auto hit = ui::UiSystem::of(engine).hitTest(p);
                return hit.canvas == canvas && hit.canvas->pressHandlerAt(hit.node) == i;
            };
            const platform::Rect& h = canvas->hitArea(i);
            if (!reaches({n.screen.x + n.screen.w / 2, n.screen.y + n.screen.h / 2}))
                continue;
            for (const platform::Vec2 p : {platform::Vec2{h.x + 0.5f, h.y + h.h / 2},
                                           {h.x + h.w - 0.5f, h.y + h.h / 2},
                                           {h.x + h.w / 2, h.y + 0.5f},
                                           {h.x + h.w / 2, h.y + h.h - 0.5f}}) {
                if (!reaches(p)) {
                    faults.push_back(name + " does not catch a press at " + std::to_string(p.x) + ", " +
                                     std::to_string(p.y));
                    break;
                }
            }
            add(name, h);
        }
    }
    const platform::GameObject* cameraObject = engine.world().find("Main Camera");
    const auto* camera = cameraObject ? cameraObject->getComponent<platform::Camera>() : nullptr;
    if (services::RunState::bEnabled)  // the sprite buttons are dead while a panel holds their gate
        engine.world().forEachActive([&](platform::GameObject& o) {
            const platform::Collider2D* c = o.getComponent<platform::Collider2D>();
            if (!camera || !c || !c->enabled || !o.parent() || o.parent()->tag() != "button")
                return;
            const platform::Bounds2D b = c->bounds();
            const platform::Vec3 lo = camera->worldToScreenPoint({b.min.x, b.min.y, 0});
            const platform::Vec3 hi = camera->worldToScreenPoint({b.max.x, b.max.y, 0});
            const platform::Rect r{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
            if (inside(r, screen))
                add(o.parent()->name(), r);
        });
    return faults;
}

/// What is wrong with the buttons on show (laid out, visible, taking presses, meeting the screen): each
/// must lie wholly on the screen and above the banner's strip, and a button whose name starts with
/// `panel`'s buttons' owner (the open panel, found by name) may not overlap a button outside it; and the
/// hit areas are a finger's (hitAreaFaults). One line a fault; empty when all is well. Call after a frame
/// has laid the canvases out.
inline std::vector<std::string> buttonFaults(platform::Engine& engine, const std::string& panel = {}) {
    const platform::Screen& s = engine.screen();
    const float w = static_cast<float>(s.width), h = static_cast<float>(s.height);
    struct Shown {
        std::string name;
        platform::Rect r;
        bool inPanel;
    };
    std::vector<Shown> shown;
    for (const platform::ui::Canvas* canvas : platform::ui::UiSystem::of(engine).canvases())
        for (const auto& node : canvas->nodes()) {
            const platform::Rect& r = node.screen;
            if (!node.rect->parts().button || node.alpha <= 0 || !node.interactable || r.x >= w || r.y >= h ||
                r.x + r.w <= 0 || r.y + r.h <= 0)
                continue;
            bool inPanel = false;
            for (const platform::GameObject* o = &node.rect->gameObject(); o && !panel.empty();
                 o = o->parent())
                inPanel = inPanel || o->name() == panel;
            shown.push_back({node.rect->gameObject().name(), r, inPanel});
        }
    std::vector<std::string> faults = hitAreaFaults(engine);
    const float banner = s.bannerHeight();
    for (const Shown& b : shown) {
        if (b.r.x < 0 || b.r.x + b.r.w > w || b.r.y + b.r.h > h)
            faults.push_back(b.name + " is off the screen");
        if (b.r.y < banner)
            faults.push_back(b.name + " is under the banner");
        if (b.inPanel)
            for (const Shown& o : shown)
                if (!o.inPanel && b.r.x < o.r.x + o.r.w && o.r.x < b.r.x + b.r.w && b.r.y < o.r.y + o.r.h &&
                    o.r.y < b.r.y + b.r.h)
                    faults.push_back(b.name + " overlaps " + o.name);
    }
    return faults;
}

}  // namespace shell::testing
