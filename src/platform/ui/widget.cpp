/*
 * Finds the rectangle a widget lives in, adding one if missing; awake() asks for it early so that
 * it exists.
 */
#include "platform/ui/widget.hpp"

#include "platform/scene/game_object.hpp"
#include "platform/ui/rect_transform.hpp"

namespace platform::ui {

RectTransform& Widget::rectTransform() const {
    if (auto* r = gameObject().getComponent<RectTransform>())
        return *r;
    return gameObject().addComponent<RectTransform>();
}

void Widget::awake() {
    rectTransform();
}

}  // namespace platform::ui
