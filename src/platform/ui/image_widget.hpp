#pragma once

#include <memory>

#include "platform/ui/graphic.hpp"

namespace platform {
class Sprite;
}

namespace platform::ui {

/// A sprite stretched over the widget's rectangle (or fitted inside it, keeping its shape, with
/// preserveAspect), tinted by `color`. Without a sprite it fills the rectangle with the colour.
///
/// Scene data: {"type": "Image", "sprite": "ui/menu/panel", "color": [r, g, b, a] or "#rrggbbaa",
/// "preserveAspect": false, "raycastTarget": true}. A sprite that does not exist is a scene error.
class ImageWidget : public Graphic {
  public:
    std::shared_ptr<const Sprite> sprite;
    bool preserveAspect = false;

    void draw(Renderer& renderer, const DrawArgs& args) override;
    void configure(const nlohmann::json& fields) override;
};

}  // namespace platform::ui
