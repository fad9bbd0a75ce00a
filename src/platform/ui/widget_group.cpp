/*
 * Reads a group's opacity and flags from scene data; absent fields keep their values, and an alpha
 * outside the range throws.
 */
#include "platform/ui/widget_group.hpp"

#include "platform/scene/json_fields.hpp"

namespace platform::ui {

void WidgetGroup::configure(const nlohmann::json& f) {
    alpha = readFloat(f, "alpha", alpha);
    if (alpha < 0 || alpha > 1)
        throw std::runtime_error("field \"alpha\" must be 0 to 1");
    interactable = readBool(f, "interactable", interactable);
    blocksRaycasts = readBool(f, "blocksRaycasts", blocksRaycasts);
}

}  // namespace platform::ui
