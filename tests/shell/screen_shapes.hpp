#pragma once

#include <string>
#include <vector>

#include "platform/engine.hpp"
#include "platform/game_object.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/ui_system.hpp"

namespace shell::testing {

/// The screens of phones and tablets: 4:3, 16:9, 19.5:9 and 20:9, at the densities they come in.
struct ScreenShape {
    int width, height;
    const char* name;
};
inline constexpr ScreenShape kScreenShapes[] = {
    {2048, 1536, "4:3"}, {1920, 1080, "16:9"}, {2340, 1080, "19.5:9"}, {2400, 1080, "20:9"}};
inline constexpr float kDensities[] = {160, 320, 400, 480};

/// What is wrong with the buttons on show (laid out, visible, taking presses, meeting the screen): each
/// must lie wholly on the screen and above the banner's strip, and a button whose name starts with
/// `panel`'s buttons' owner (the open panel, found by name) may not overlap a button outside it. One line
/// a fault; empty when all is well. Call after a frame has laid the canvases out.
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
    std::vector<std::string> faults;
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
