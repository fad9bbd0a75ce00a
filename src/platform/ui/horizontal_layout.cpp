/*
 * Reads the spacing, padding, width fitting and vertical alignment of a row of children, and
 * rejects unknown alignment names.
 */
#include "platform/ui/horizontal_layout.hpp"

#include "platform/scene/json_fields.hpp"

namespace platform::ui {

void HorizontalLayout::configure(const nlohmann::json& f) {
    spacing = readFloat(f, "spacing", spacing);
    // The Rect only carries four numbers in the order left, right, top, bottom: [1, 2, 3, 4] gives
    // x = 1 (left), y = 2 (right), w = 3 (top) and h = 4 (bottom).
    const Rect padding = readRect(f, "padding", {paddingLeft, paddingRight, paddingTop, paddingBottom});
    paddingLeft = padding.x;
    paddingRight = padding.y;
    paddingTop = padding.w;
    paddingBottom = padding.h;
    fitWidth = readBool(f, "fitWidth", fitWidth);
    const std::string align = readString(f, "childAlignment", "");
    if (align == "upper")
        childAlignment = Alignment::upper;
    else if (align == "middle")
        childAlignment = Alignment::middle;
    else if (align == "lower")
        childAlignment = Alignment::lower;
    else if (!align.empty())
        throw std::runtime_error("field \"childAlignment\" must be \"upper\", \"middle\" or \"lower\"");
}

}  // namespace platform::ui
