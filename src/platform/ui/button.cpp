/*
 * Turns pointer events into a pressed look and a click, and reads a button's colours and bindings
 * from scene data. configure() fills the scene bindings and addClickHandler() the run-time
 * handlers; click() runs copies of both lists. The flag that pointerDown() and pointerUp() set
 * feeds transitionColor() and, through setPressedLook(), an Animator on the same object.
 */
#include "platform/ui/button.hpp"

#include "platform/scene/engine.hpp"
#include "platform/scene/json_fields.hpp"
#include "platform/ui/animator.hpp"

namespace platform::ui {

namespace {
constexpr const char* kPressedParameter = "bBtnDown";
}  // namespace

Button::HandlerId Button::addClickHandler(std::function<void()> handler) {
    const HandlerId id = nextId_++;
    // The function is shared so that the copy of the list made in click() keeps it alive, even
    // when the handler removes itself while running.
    handlers_.push_back({id, std::make_shared<std::function<void()>>(std::move(handler))});
    return id;
}

void Button::removeClickHandler(HandlerId id) {
    std::erase_if(handlers_, [id](const Handler& h) { return h.id == id; });
}

void Button::removeAllClickHandlers() {
    handlers_.clear();
}

// Does not look at interactable: a direct call runs the handlers of a disabled button too.
void Button::click() {
    // Copies: a handler may change the lists, or destroy its own function, while the click runs.
    const std::vector<Binding> bindings = bindings_;
    const std::vector<Handler> handlers = handlers_;
    World& world = engine().world();
    for (const Binding& b : bindings) world.invoke(b.target, b.argument);
    for (const Handler& h : handlers) (*h.run)();
}

Color Button::transitionColor(bool groupsInteractable) const {
    if (!interactable || !groupsInteractable)
        return disabledColor;
    return pressed_ ? pressedColor : normalColor;
}

// Asks hasParameter() first because setBool() logs an unknown name, and an Animator without the
// pressed parameter is allowed.
void Button::setPressedLook(bool down) {
    pressed_ = down;
    if (auto* animator = gameObject().getComponent<Animator>();
        animator && animator->hasParameter(kPressedParameter))
        animator->setBool(kPressedParameter, down);
}

void Button::pointerDown(const PointerEvent&) {
    setPressedLook(true);
}
void Button::pointerUp(const PointerEvent&) {
    setPressedLook(false);
}
void Button::pointerClick(const PointerEvent&) {
    click();
}

void Button::configure(const nlohmann::json& f) {
    interactable = readBool(f, "interactable", interactable);
    normalColor = readColor(f, "normalColor", normalColor);
    pressedColor = readColor(f, "pressedColor", pressedColor);
    disabledColor = readColor(f, "disabledColor", disabledColor);
    auto it = f.find("onClick");
    if (it == f.end())
        return;
    constexpr const char* kShape =
        "field \"onClick\" must be a list of \"object / Behaviour.operation\" or {\"target\": ..., "
        "\"argument\": ...}";
    if (!it->is_array())
        throw std::runtime_error(kShape);
    for (const auto& entry : *it) {
        Binding b;
        if (entry.is_string()) {
            b.target = entry.get<std::string>();
        } else if (entry.is_object() && entry.contains("target")) {
            b.target = readString(entry, "target");
            b.argument = readString(entry, "argument");
        } else {
            throw std::runtime_error(kShape);
        }
        if (b.target.find('/') == std::string::npos)
            throw std::runtime_error("onClick target \"" + b.target +
                                     "\" must be \"object / Behaviour.operation\"");
        // Appends, so bindings from an earlier configure() stay, as do those read before an entry
        // that throws.
        bindings_.push_back(std::move(b));
    }
}

}  // namespace platform::ui
