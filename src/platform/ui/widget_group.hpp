#pragma once

#include "platform/ui/widget.hpp"

namespace platform::ui {

/// Opacity, interactivity and hit catching for a whole subtree: the values multiply (opacity) or
/// combine with "and" (the flags) down the tree. A group that is invisible but still catches hits
/// keeps presses from the widgets and the world below it.
///
/// Scene data: {"type": "WidgetGroup", "alpha": 1, "interactable": true, "blocksRaycasts": true}.
class WidgetGroup : public Widget {
  public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;

    void configure(const nlohmann::json& fields) override;
};

}  // namespace platform::ui
