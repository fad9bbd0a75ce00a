#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/math.hpp"
#include "platform/ui/text_rasteriser.hpp"

namespace platform {
class Engine;
class Renderer;
}  // namespace platform

namespace platform::ui {

class Canvas;

/// The toolkit's share of one engine: its live canvases, the text rasteriser, and the frame step that
/// lays the canvases out and lets the current dispatcher route the pointer (a frame hook, so before
/// the behaviours' updates). Canvases draw as an overlay after the world. Main thread only.
class UiSystem {
  public:
    /// Makes the engine's UI system and hooks it into the frame, the overlays and automation.
    static void install(Engine& engine);
    /// The engine's UI system (installed by the engine's constructor).
    static UiSystem& of(Engine& engine);

    explicit UiSystem(Engine& engine) : engine_(&engine) {}
    ~UiSystem();
    UiSystem(const UiSystem&) = delete;
    UiSystem& operator=(const UiSystem&) = delete;

    Engine& engine() const { return *engine_; }

    void addCanvas(Canvas* canvas);
    void removeCanvas(Canvas* canvas);
    /// Active canvases, highest sortingOrder last.
    const std::vector<Canvas*>& canvases() const { return active_; }

    /// Lays out every active canvas for the current screen.
    void layout();
    /// The canvas and node on top at a screen point (pixels, origin bottom-left).
    struct Hit {
        Canvas* canvas = nullptr;
        int node = -1;
    };
    Hit hitTest(Vec2 point) const;
    void draw(Renderer& renderer);

    /// Measures and draws text; without one (tests on the null renderer) texts draw nothing.
    void setTextRasteriser(std::unique_ptr<TextRasteriser> rasteriser);
    TextRasteriser* textRasteriser() const { return rasteriser_.get(); }

    /// For scripts: the screen centre of the active widget named `name`, and the text it shows.
    std::optional<Vec2> locate(std::string_view name);
    std::optional<std::string> shownText(std::string_view name) const;

  private:
    void frame();

    Engine* engine_;
    std::vector<Canvas*> canvases_;
    std::vector<Canvas*> active_;
    std::unique_ptr<TextRasteriser> rasteriser_;
};

}  // namespace platform::ui
