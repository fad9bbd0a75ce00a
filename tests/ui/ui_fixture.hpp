#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/engine_fixture.hpp"
#include "platform/scene/engine.hpp"
#include "platform/ui/rect_transform.hpp"

namespace platform::ui::testing {

/// Records the arguments of the operations scene data sends it ("probe / Probe.hit").
class Probe : public Behaviour {
  public:
    static std::vector<std::string>& calls() {
        static std::vector<std::string> log;
        return log;
    }
    Probe() {
        bind("hit", [](const std::string& argument) { calls().push_back(argument); });
    }
};

/// An engine on the null renderer at 1920 x 1080 with a canvas whose reference resolution is the same,
/// so reference units are screen pixels (origin bottom-left).
class UiTest : public platform::testing::EngineFixture {
  protected:
    using json = nlohmann::json;

    void SetUp() override {
        EngineFixture::SetUp();
        Probe::calls().clear();
    }

    /// A widget rectangle pinned at the canvas's bottom-left corner: x, y of its bottom-left corner.
    static json rect(float x, float y, float w, float h) {
        return {{"type", "RectTransform"}, {"anchorMin", {0, 0}},        {"anchorMax", {0, 0}},
                {"pivot", {0, 0}},         {"anchoredPosition", {x, y}}, {"sizeDelta", {w, h}}};
    }
    /// A button that reports `name` to the probe when clicked.
    static json button(const std::string& name, float x, float y, float w, float h) {
        return {{"name", name},
                {"components",
                 {rect(x, y, w, h),
                  {{"type", "Image"}},
                  {{"type", "Button"},
                   {"onClick", json::array({{{"target", "probe / Probe.hit"}, {"argument", name}}})}}}}};
    }

    /// Starts a scene with a dispatcher, the probe and a canvas holding `widgets`; `extra` objects go
    /// beside the canvas.
    void startCanvas(const std::vector<json>& widgets, const json& canvasFields = json::object(),
                     const std::vector<json>& extra = {}) {
        json canvas = {{"type", "Canvas"}, {"referenceResolution", {1920, 1080}}};
        canvas.update(canvasFields);
        json objects = {
            {{"name", "EventSystem"}, {"components", {{{"type", "EventDispatcher"}, {"dragThreshold", 10}}}}},
            {{"name", "probe"}, {"components", {{{"type", "Probe"}}}}},
            {{"name", "Canvas"}, {"components", json::array({canvas})}, {"children", widgets}}};
        for (const auto& o : extra) objects.push_back(o);
        engine().components().add<Probe>("Probe");
        // Scenes are cached by name: each start gets a new one.
        ++scenes_;
        const std::string scene = sceneName();
        writeAsset("scenes/" + scene + ".json", json{{"objects", objects}}.dump());
        engine().startScene(scene);
        frames(1);
    }

    GameObject& object(const std::string& name) {
        GameObject* o = world().findIncludingInactive(name);
        if (!o)
            throw std::runtime_error("no object " + name);
        return *o;
    }
    template <class T>
    T& component(const std::string& name) {
        T* c = object(name).getComponent<T>();
        if (!c)
            throw std::runtime_error("no such component on " + name);
        return *c;
    }
    Vec2 centre(const std::string& name) { return component<RectTransform>(name).screenCenter(); }

    void tap(Vec2 p) {
        press(p);
        release(p);
    }
    static const std::vector<std::string>& clicks() { return Probe::calls(); }
    /// The name of the scene the last startCanvas made.
    std::string sceneName() const {
        std::string name = "t";
        name += std::to_string(scenes_);
        return name;
    }

  private:
    int scenes_ = 0;
};

}  // namespace platform::ui::testing
