#pragma once

#include "platform/ui/widget.hpp"

namespace platform::ui {

/// Places the active children with a RectTransform from left to right in child order, each at its own
/// size, `spacing` apart, inside the padding; vertically by `childAlignment`. Their anchoredPosition is
/// not used while they are under the layout. With fitWidth the rectangle's width follows its children
/// (a scroll view's strip).
///
/// Scene data: {"type": "HorizontalLayout", "spacing": 0, "padding": [left, right, top, bottom],
/// "childAlignment": "upper" | "middle" | "lower", "fitWidth": false}.
class HorizontalLayout : public Widget {
  public:
    enum class Alignment { upper, middle, lower };

    float spacing = 0;
    float paddingLeft = 0, paddingRight = 0, paddingTop = 0, paddingBottom = 0;
    Alignment childAlignment = Alignment::middle;
    bool fitWidth = false;

    void configure(const nlohmann::json& fields) override;
};

}  // namespace platform::ui
