#pragma once

namespace platform {
class Engine;
}

namespace platform::ui {

/// Registers the toolkit with an engine: the component types scene data names ("Canvas",
/// "RectTransform", "Image", "Text", "Button", "ScrollView", "HorizontalLayout", "WidgetGroup",
/// "EventDispatcher", "Animator"), the font resource loader (.ttf), and the UI system's frame hook,
/// overlay and automation. The engine's constructor calls it.
void registerComponents(Engine& engine);

}  // namespace platform::ui
