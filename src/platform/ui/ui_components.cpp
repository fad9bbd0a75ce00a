/*
 * Connects the toolkit to an engine: component types under their scene names, a loader that checks
 * font files before keeping their bytes, and the UI system itself.
 */
#include "platform/ui/ui_components.hpp"

#include "platform/scene/engine.hpp"
#include "platform/ui/animator.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/event_dispatcher.hpp"
#include "platform/ui/font.hpp"
#include "platform/ui/horizontal_layout.hpp"
#include "platform/ui/image_widget.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/scroll_view.hpp"
#include "platform/ui/text_widget.hpp"
#include "platform/ui/ui_system.hpp"
#include "platform/ui/widget_group.hpp"

namespace platform::ui {

namespace {
// TrueType and OpenType files begin with one of these tags.
bool looksLikeFont(const std::string& data) {
    // Keeps the four-byte tag below within the data, and refuses files too short to be a font.
    if (data.size() < 12)
        return false;
    const std::string_view tag(data.data(), 4);
    // The length is given because the tag starts with a zero byte, at which a plain C string would
    // end.
    return tag == std::string_view("\0\1\0\0", 4) || tag == "true" || tag == "OTTO";
}

// Only the opening tag is checked here, so a file damaged further on still loads. The Font takes
// over the bytes by move, without a second copy.
std::shared_ptr<Font> loadFont(ResourceCache& cache, const std::string& path, const std::filesystem::path& file) {
    std::string data = cache.read(path, file);
    if (!looksLikeFont(data))
        throw ResourceError("font \"" + path + "\": " + file.filename().string() + " is not a TrueType font");
    return std::make_shared<Font>(Font{path, std::move(data)});
}
}  // namespace

void registerComponents(Engine& engine) {
    ComponentRegistry& c = engine.components();
    c.add<Canvas>("Canvas");
    c.add<RectTransform>("RectTransform");
    c.add<ImageWidget>("Image");
    c.add<TextWidget>("Text");
    c.add<Button>("Button");
    c.add<ScrollView>("ScrollView");
    c.add<HorizontalLayout>("HorizontalLayout");
    c.add<WidgetGroup>("WidgetGroup");
    c.add<EventDispatcher>("EventDispatcher");
    c.add<Animator>("Animator");
    engine.resources().addLoader<Font>("font", {".ttf"}, loadFont);
    UiSystem::install(engine);
}

}  // namespace platform::ui
