#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/widget.hpp"

namespace platform::ui {

/// A press-and-release target. A click needs the press and the release on this button (a press that
/// slides off, or turns into a drag of a scroll view, clicks nothing). On a click the handlers bound in
/// scene data run first, in their order, then those added at run time, in theirs; the set is taken when
/// the click begins, so a handler may add or remove handlers (itself included) while it runs.
/// While pressed, the graphic on the same object is multiplied by pressedColor and an Animator there
/// gets its "bBtnDown" set; a button that is not interactable (or under a group that is not) ignores
/// presses and shows disabledColor.
///
/// Scene data: {"type": "Button", "interactable": true,
///   "onClick": ["Main Camera / Interfejs.btnBackClick", {"target": "Main Camera /
///   Interfejs.btnGroupSelected",
///               "argument": "b3"}],
///   "normalColor": "#ffffff", "pressedColor": "#c8c8c8", "disabledColor": "#c8c8c880"}.
class Button : public Widget {
  public:
    using HandlerId = std::uint64_t;

    bool interactable = true;
    Color normalColor = Color::white();
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    /// Adds a run-time click handler; the id removes it again.
    HandlerId addClickHandler(std::function<void()> handler);
    /// Removes the handler; unknown ids are ignored.
    void removeClickHandler(HandlerId id);
    /// Removes every run-time handler; the scene's bindings stay.
    void removeAllClickHandlers();
    std::size_t clickHandlerCount() const { return handlers_.size(); }

    /// Runs the click as if the player had clicked (scene bindings, then run-time handlers).
    void click();
    bool pressed() const { return pressed_; }

    /// The colour the graphic is multiplied by now, given whether the groups above let it be used.
    Color transitionColor(bool groupsInteractable) const;

    bool handlesPress() const override { return true; }
    void pointerDown(const PointerEvent& e) override;
    void pointerUp(const PointerEvent& e) override;
    void pointerClick(const PointerEvent& e) override;
    void configure(const nlohmann::json& fields) override;

  private:
    struct Binding {
        std::string target;
        std::string argument;
    };
    struct Handler {
        HandlerId id;
        std::shared_ptr<std::function<void()>> run;
    };
    void setPressedLook(bool down);

    std::vector<Binding> bindings_;
    std::vector<Handler> handlers_;
    HandlerId nextId_ = 1;
    bool pressed_ = false;
};

}  // namespace platform::ui
