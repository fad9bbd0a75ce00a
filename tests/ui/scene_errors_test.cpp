/*
 * Feeds the scene loader broken descriptions and checks the text of the SceneError that startScene
 * throws. A test writes a small scene file into its assets, starts it and looks at the message in
 * the catch block; getting past startScene is itself a failure. The messages are part of what is
 * tested, so rewording one in the loader or in a component means changing it here too.
 */
#include "platform/scene/scene_loader.hpp"
#include "ui_fixture.hpp"

namespace platform::ui::testing {
namespace {

class SceneErrorTest : public UiTest {};

// Each broken widget description stops the scene with one line that names the object, the component
// and what is wrong.
TEST_F(SceneErrorTest, ABrokenWidgetIsOneClearSceneError) {
    // Each message is a part of the full text, so some stop early, as after "must be one of
    // upperLeft", and the rest of the line can change freely. For nested animator steps the
    // expected text also holds the step's number, counted from 1.
    const struct {
        json component;
        const char* message;
    } cases[] = {
        {{{"type", "RectTransform"}, {"anchorMin", "middle"}},
         "component \"RectTransform\": field \"anchorMin\" must be an array of numbers"},
        {{{"type", "Image"}, {"sprite", "gallery/nowhere"}},
         "component \"Image\": missing sprite resource \"gallery/nowhere\""},
        {{{"type", "Image"}, {"color", "pink"}}, "component \"Image\": field \"color\" must be a colour"},
        {{{"type", "Text"}, {"font", "fonts/comic"}},
         "component \"Text\": missing font resource \"fonts/comic\""},
        {{{"type", "Text"}, {"alignment", "centre"}},
         "component \"Text\": field \"alignment\" must be one of upperLeft"},
        {{{"type", "Text"}, {"fontSize", 0}}, "component \"Text\": field \"fontSize\" must be above 0"},
        {{{"type", "Button"}, {"onClick", {"btnBackClick"}}},
         "onClick target \"btnBackClick\" must be \"object / Behaviour.operation\""},
        {{{"type", "Button"}, {"onClick", "x / y.z"}},
         "component \"Button\": field \"onClick\" must be a list"},
        {{{"type", "WidgetGroup"}, {"alpha", 2}},
         "component \"WidgetGroup\": field \"alpha\" must be 0 to 1"},
        {{{"type", "Canvas"}, {"referenceResolution", {0, 1080}}},
         "component \"Canvas\": field \"referenceResolution\""},
        {{{"type", "EventDispatcher"}, {"dragThreshold", -1}}, "field \"dragThreshold\" must be 0 or more"},
        {{{"type", "Animator"}, {"bools", {{"bShowMenu", {{"true", {{{"duration", 0.5}, {"slide", 1}}}}}}}}},
         "component \"Animator\": bool \"bShowMenu\": step 1: unknown field \"slide\""},
        {{{"type", "Animator"}, {"triggers", {{"tDelete", {{{"color", "#ff0000"}}}}}}},
         "trigger \"tDelete\": step 1: a step needs a \"duration\""},
        {{{"type", "Animator"}, {"triggers", {{"tDelete", {{{"duration", 0.1}, {"ease", "bounce"}}}}}}},
         "field \"ease\" must be"},
    };
    int n = 0;
    for (const auto& c : cases) {
        std::string scene = "broken";  // one name a case: scene files are cached by name
        scene += std::to_string(++n);
        // The broken component sits on a child, so the message has to name the whole path, from
        // the scene through Canvas to btnBroken.
        json objects = {{{"name", "Canvas"},
                         {"components", json::array({{{"type", "Canvas"}}})},
                         {"children", json::array({{{"name", "btnBroken"},
                                                    {"components", json::array({c.component})}}})}}};
        writeAsset("scenes/" + scene + ".json", json{{"objects", objects}}.dump());
        try {
            engine().startScene(scene);
            // Reached only when the scene started without an error. The failure is not fatal, so
            // the remaining cases still run.
            ADD_FAILURE() << "no error for " << c.component.dump();
        } catch (const SceneError& e) {
            const std::string what = e.what();
            // A line break anywhere would split the error over several lines of a log.
            EXPECT_EQ(what.find('\n'), std::string::npos) << what;
            EXPECT_NE(what.find("scene \"" + scene + "\": object \"Canvas\": object \"btnBroken\": "),
                      std::string::npos)
                << what;
            EXPECT_NE(what.find(c.message), std::string::npos) << what;
        }
    }
}

// A component's type of the wrong kind is the same one line, never an uncaught type error.
TEST_F(SceneErrorTest, AComponentTypeThatIsNotANameIsOneClearSceneError) {
    int n = 0;
    // JSON allows any kind of value here, so the loader has to check the kind before it reads the
    // type as a string; a JSON type error would not be caught by the handler below.
    for (const json& type : {json(5), json(nullptr), json::array({"Image"}), json("")}) {
        // A new name for each case, because a cached scene file would otherwise be used again.
        const std::string scene = "badtype" + std::to_string(++n);
        const json objects = json::array({{{"name", "box"}, {"components", json::array({{{"type", type}}})}}});
        writeAsset("scenes/" + scene + ".json", json{{"objects", objects}}.dump());
        try {
            engine().startScene(scene);
            ADD_FAILURE() << "no error for " << type.dump();
        } catch (const SceneError& e) {
            // The whole message is compared this time. It cannot name the component, so it names
            // the object and the field that is needed.
            EXPECT_EQ(std::string(e.what()), "scene \"" + scene + "\": object \"box\": each component needs a field "
                                             "\"type\" naming its type");
        }
    }
}

TEST_F(SceneErrorTest, AFileThatIsNotAFontIsRefused) {
    // The file exists under the name that the scene asks for, so this is not the missing font
    // resource of the table above: the content has to be looked at to refuse it.
    writeAsset("resources/fonts/fake.ttf", "<svg>not a font at all</svg>");
    const json objects = json::array(
        {{{"name", "t"}, {"components", json::array({{{"type", "Text"}, {"font", "fonts/fake"}}})}}});
    writeAsset("scenes/broken.json", json{{"objects", objects}}.dump());
    try {
        engine().startScene("broken");
        ADD_FAILURE() << "no error";
    } catch (const SceneError& e) {
        // The message gives both the resource name from the scene and the file name with its
        // extension, so the wrong file can be found.
        EXPECT_NE(std::string(e.what()).find("font \"fonts/fake\": fake.ttf is not a TrueType font"),
                  std::string::npos)
            << e.what();
    }
}

}  // namespace
}  // namespace platform::ui::testing
