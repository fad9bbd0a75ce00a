/*
 * Reads the colour and pointer-catching flag that drawable widgets share, with current values as
 * fallbacks.
 */
#include "platform/ui/graphic.hpp"

#include "platform/scene/json_fields.hpp"

namespace platform::ui {

void Graphic::configure(const nlohmann::json& f) {
    color = readColor(f, "color", color);
    raycastTarget = readBool(f, "raycastTarget", raycastTarget);
}

}  // namespace platform::ui
