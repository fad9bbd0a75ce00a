/*
 * Checks the life of objects in a World: creation, activation, destruction, scene loading,
 * templates, transforms and operations called by name. Probe writes its lifecycle calls to a
 * shared event list, and Counter counts calls of its bound operation, so tests can see what
 * reached a behaviour and in what order. Much of the work is deferred: destruction and scene
 * switches wait for the end of a frame, so tests call frames() between a request and its check.
 * Three more behaviours throw bad_alloc at different moments, to show that running out of memory
 * leads to an orderly quit and not to a scene error.
 */
#include <algorithm>
#include <functional>
#include <new>
#include <string>
#include <vector>

#include "platform/engine_fixture.hpp"
#include "platform/input/input_script.hpp"
#include "platform/run/script_runner.hpp"
#include "platform/scene/object_template.hpp"

namespace platform {
namespace {

// Shared by the Probes of a test and outliving the engine, so SetUp empties it; tests clear it
// again to look at later calls alone.
std::vector<std::string> events;

class Probe : public Behaviour {
  public:
    void awake() override { events.push_back(gameObject().name() + ".awake"); }
    void start() override { events.push_back(gameObject().name() + ".start"); }
    void update() override { events.push_back(gameObject().name() + ".update"); }
    void onDestroy() override { events.push_back(gameObject().name() + ".destroy"); }
    void onApplicationPause(bool paused) override {
        events.push_back(gameObject().name() + (paused ? ".pause" : ".resume"));
    }
};

class Counter : public Behaviour {
  public:
    int count = 0;
    std::string last;
    void awake() override {
        // The operation is bound in awake, so it can be called as soon as the component is added
        // to an active object. The lambda holds this and changes the component in place.
        bind("add", [this](const std::string& arg) {
            ++count;
            last = arg;
        });
    }
};

// A behaviour that finds no memory as its scene is built.
class Hungry : public Behaviour {
  public:
    void awake() override { throw std::bad_alloc(); }
};

// One that finds none as its fields are read.
class HungryToConfigure : public Behaviour {
  public:
    void configure(const nlohmann::json&) override { throw std::bad_alloc(); }
};

// One that finds none in its update, a frame after it started.
class HungryLater : public Behaviour {
  public:
    void update() override {
        // The first update raises the count to 1 and passes; the second raises it to 2 and throws.
        if (++frames_ > 1)
            throw std::bad_alloc();
    }

  private:
    int frames_ = 0;
};

class WorldTest : public testing::EngineFixture {
  protected:
    // Scene files name components by string, so these types must be registered before a scene that
    // uses them is loaded. The base SetUp comes first because the registrations go to the
    // fixture's engine. A test that resets the engine must register again the types its scenes
    // need.
    void SetUp() override {
        EngineFixture::SetUp();
        events.clear();
        engine().components().add<Probe>("Probe");
        engine().components().add<Counter>("Counter");
        engine().components().add<Hungry>("Hungry");
        engine().components().add<HungryToConfigure>("HungryToConfigure");
        engine().components().add<HungryLater>("HungryLater");
    }
};

TEST_F(WorldTest, HandlesReportDestroyedObjectsFromTheEndOfTheFrame) {
    GameObject& o = world().createObject("item");
    const ObjectHandle h = o.handle();
    auto& counter = o.addComponent<Counter>();
    // A component handle pairs the object's handle with a component pointer and turns false
    // together with the object.
    const ComponentHandle<Counter> ch{h, &counter};
    world().destroy(o);
    EXPECT_TRUE(h) << "still there until the end of the frame";
    EXPECT_TRUE(h->destroyPending());
    EXPECT_EQ(world().find("item"), nullptr) << "no longer found by name";
    frames(1);
    EXPECT_FALSE(h);
    EXPECT_FALSE(ch);
    // The slot is reused by the next object; the old handle must not answer for it.
    GameObject& next = world().createObject("other");
    // The same index with a null result shows that a handle holds more than the slot number; the
    // index alone would find the new object.
    EXPECT_EQ(next.handle().id().index, h.id().index);
    EXPECT_EQ(h.get(), nullptr);
}

// The error reads: who asks, "needs the", a kind that defaults to "object", the quoted name, then
// an optional ending. A missing object and a missing component give the same form, so the caller
// supplies any further detail.
TEST_F(WorldTest, RequireFindsTheComponentOrSaysWhoNeedsWhat) {
    GameObject& o = world().createObject("panel");
    auto& counter = o.addComponent<Counter>();
    world().createObject("empty");
    EXPECT_EQ(world().require<Counter>("panel", "scene \"s\": Menu").get(), &counter);
    EXPECT_EQ(world().requireObject("empty", "scene \"s\": Menu").get(), world().find("empty"));
    struct Case {
        std::function<void()> lookUp;
        std::string message;
    };
    // "nowhere" has no object, "empty" has no Counter and "panel" has no Probe. required takes the
    // result of a lookup already made, here a child that does not exist.
    const std::vector<Case> cases = {
        {[&] { world().require<Counter>("nowhere", "scene \"s\": Menu"); },
         "scene \"s\": Menu needs the object \"nowhere\""},
        {[&] { world().require<Counter>("empty", "scene \"s\": Menu", "panel"); },
         "scene \"s\": Menu needs the panel \"empty\""},
        {[&] { world().require<Probe>("panel", "Menu", "object", " with its probe"); },
         "Menu needs the object \"panel\" with its probe"},
        {[&] { World::required<Counter>(o.findChild("child"), "child", "Menu"); },
         "Menu needs the object \"child\""},
        {[&] { world().requireObject("nowhere", "Menu"); }, "Menu needs the object \"nowhere\""},
    };
    for (const Case& c : cases) {
        // The whole text is compared, which EXPECT_THROW cannot do, so a lookup that fails to
        // throw has to be reported by hand.
        try {
            c.lookUp();
            ADD_FAILURE() << "no error for: " << c.message;
        } catch (const SceneError& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
}

TEST_F(WorldTest, DestroyingAParentTakesItsChildren) {
    GameObject& parent = world().createObject("parent");
    GameObject& child = world().createObject("child", &parent);
    const ObjectHandle ch = child.handle();
    world().destroy(parent);
    frames(1);
    EXPECT_FALSE(ch);
    // The count drops to zero, so the child is really removed and not just detached from its
    // parent.
    EXPECT_EQ(world().objectCount(), 0u);
}

// An object made between frames awakes at once, sits out the next frame, then gets start and
// update in the one after. Code that creates objects must not count on an update in the very next
// frame.
TEST_F(WorldTest, LifecycleOrderAndJoiningNextFrame) {
    world().createObject("a").addComponent<Probe>();
    EXPECT_EQ(events, (std::vector<std::string>{"a.awake"})) << "awake when created";
    frames(1);
    EXPECT_EQ(events, (std::vector<std::string>{"a.awake"}))
        << "an object made between frames joins after endFrame";
    frames(1);
    EXPECT_EQ(events, (std::vector<std::string>{"a.awake", "a.start", "a.update"}));
    engine().applicationPause(true);
    // The pause arrives outside any frame. The destroy is recorded in the frame that follows, with
    // no update before it.
    world().destroy(*world().find("a"));
    frames(1);
    EXPECT_EQ(events, (std::vector<std::string>{"a.awake", "a.start", "a.update", "a.pause", "a.destroy"}))
        << "an object destroyed between frames no longer updates";
}

// The component is added while its object is inactive, so even awake is held back. Activation then
// calls awake at once, without waiting for a frame; start and update have not run yet.
TEST_F(WorldTest, InactiveObjectsAwakeWhenActivated) {
    GameObject& o = world().createObject("late");
    o.setActive(false);
    o.addComponent<Probe>();
    frames(2);
    EXPECT_TRUE(events.empty());
    o.setActive(true);
    EXPECT_EQ(events, (std::vector<std::string>{"late.awake"}));
}

TEST_F(WorldTest, SceneLoadReplacesAllButPersistentObjects) {
    writeAsset("scenes/one.json", R"({"objects": [
        {"name": "keeper", "persistent": true, "components": [{"type": "Probe"}]},
        {"name": "first", "components": [{"type": "Probe"}], "children": [{"name": "firstChild"}]}]})");
    writeAsset("scenes/two.json", R"({"objects": [{"name": "second", "components": [{"type": "Probe"}]}]})");
    engine().startScene("one");
    const ObjectHandle keeper = world().find("keeper")->handle();
    const ObjectHandle first = world().find("first")->handle();
    frames(1);
    // Only a request: handles and the scene name stay valid until the next frame ends, so code
    // running in the meantime still sees the old scene whole.
    world().loadScene("two");
    EXPECT_EQ(world().sceneName(), "one") << "the switch waits for the end of the frame";
    frames(1);
    EXPECT_EQ(world().sceneName(), "two");
    EXPECT_TRUE(keeper);
    EXPECT_FALSE(first);
    EXPECT_EQ(world().find("firstChild"), nullptr);
    EXPECT_NE(world().find("second"), nullptr);
    // The replaced object must hear onDestroy, while the persistent one must not, even though both
    // came from the same file.
    EXPECT_NE(std::find(events.begin(), events.end(), "first.destroy"), events.end());
    EXPECT_EQ(std::find(events.begin(), events.end(), "keeper.destroy"), events.end());
}

// No memory while a scene is built: the half-built scene goes unsaved (half a room saved would replace
// the whole one), and the game leaves by the way out, which still reaches the persistent objects.
TEST_F(WorldTest, SceneThatFindsNoMemoryIsDroppedAndTheGameLeaves) {
    writeAsset("scenes/one.json", R"({"objects": [
        {"name": "keeper", "persistent": true, "components": [{"type": "Probe"}]}]})");
    // The order matters: "half" is already built when "hungry" throws in awake, so the test can
    // see that the finished part is dropped as well.
    writeAsset("scenes/two.json", R"({"objects": [{"name": "half", "components": [{"type": "Probe"}]},
        {"name": "hungry", "components": [{"type": "Hungry"}]}]})");
    engine().startScene("one");
    frames(1);
    world().loadScene("two");
    frames(1);
    EXPECT_TRUE(engine().quitRequested());
    EXPECT_EQ(engine().fault(), "not enough memory to open the scene \"two\"");
    EXPECT_TRUE(Log::contains("Not enough memory to open the scene \"two\"; leaving"));
    EXPECT_EQ(world().find("half"), nullptr);
    ASSERT_NE(world().find("keeper"), nullptr);
    // With the list cleared, the pause must reach the keeper alone; a leftover "half" would add an
    // event of its own.
    events.clear();
    engine().applicationPause(true);
    EXPECT_EQ(events, std::vector<std::string>{"keeper.pause"});
}

// No memory in the middle of a frame: the frame ends there, and the game leaves by the way out, which
// saves what the run holds.
TEST_F(WorldTest, FrameThatFindsNoMemoryLeavesByTheWayOut) {
    writeAsset("scenes/one.json", R"({"objects": [{"name": "keeper", "components": [{"type": "Probe"}]},
        {"name": "hungry", "components": [{"type": "HungryLater"}]}]})");
    engine().startScene("one");
    // Objects from a started scene update in the first frame, so HungryLater passes here and
    // throws in the second.
    frames(1);
    EXPECT_FALSE(engine().quitRequested());
    EXPECT_NO_THROW(frames(1));
    EXPECT_TRUE(engine().quitRequested());
    EXPECT_EQ(engine().fault(), "not enough memory for a frame");
    EXPECT_TRUE(Log::contains("Not enough memory for a frame; leaving"));
    events.clear();
    engine().applicationPause(true);
    // The keeper is not persistent here: when a frame fails, the current scene stays and still
    // gets its pause, unlike a scene that failed while being built.
    EXPECT_EQ(events, std::vector<std::string>{"keeper.pause"});
}

// The same whether the memory runs out in a component's fields or its awake, and for the first scene of a
// run too: never taken for a scene that is wrong, which would end the run without the way out.
TEST_F(WorldTest, NoMemoryAnywhereInASceneIsNotASceneError) {
    // Four runs: each way of failing, once as the first scene and once as a switch from a working
    // one.
    for (const char* type : {"HungryToConfigure", "Hungry"})
        for (const bool first : {true, false}) {
            engine_.reset();  // a run of its own: no fault yet, scenes read afresh
            // The reset also dropped the types registered in SetUp, so the two used here are added
            // again.
            engine().components().add<Hungry>("Hungry");
            engine().components().add<HungryToConfigure>("HungryToConfigure");
            writeAsset("scenes/one.json", R"({"objects": []})");
            writeAsset(
                "scenes/two.json",
                std::string(R"({"objects": [{"name": "x", "components": [{"type": ")") + type + R"("}]}]})");
            if (first) {
                EXPECT_NO_THROW(engine().startScene("two"));
            } else {
                engine().startScene("one");
                world().loadScene("two");
                // The switch happens inside the frame, so this is where the failed load would let
                // an exception out.
                EXPECT_NO_THROW(frames(1));
            }
            EXPECT_EQ(engine().fault(), "not enough memory to open the scene \"two\"") << type << first;
            EXPECT_EQ(world().find("x"), nullptr);
        }
}

// Each file breaks one rule, from broken JSON to a missing template. The messages are matched as
// parts of the error, so the text around them may change, but the object, component or field at
// fault must still be named.
TEST_F(WorldTest, BadSceneFilesAreOneClearError) {
    struct Case {
        const char* file;
        const char* message;
    };
    for (const Case c : {
             Case{"{", "scene \"bad\": not valid JSON"},
             Case{R"({"objects": {}})", "expected {\"objects\": [...]}"},
             Case{R"({"objects": [{"name": "x", "components": [{"type": "Nope"}]}]})",
                  "object \"x\": unknown component type \"Nope\""},
             Case{R"({"objects": [{"name": "cam", "components": [{"type": "Camera", "size": -1}]}]})",
                  "component \"Camera\": field \"size\" must be positive"},
             Case{R"({"objects": [{"name": "y", "layer": 40}]})", "field \"layer\" must be 0 to 31"},
             Case{R"({"objects": [{"template": "prefabs/missing"}]})", "missing template resource"},
         }) {
        writeAsset("scenes/bad.json", c.file);
        // The same file name is written anew for each case, so a fresh engine is needed to read it
        // again. The types from SetUp are gone after this, which does no harm because these files
        // do not use them.
        engine_.reset();
        try {
            engine().startScene("bad");
            ADD_FAILURE() << "no error for " << c.file;
        } catch (const SceneError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
    // A scene name that climbs out of the scenes folder is refused with the same kind of error.
    EXPECT_THROW(engine().startScene("../escape"), SceneError);
}

TEST_F(WorldTest, TemplatesOverrideAndNest) {
    writeAsset(
        "resources/prefabs/box.json",
        R"({"name": "box", "tag": "item", "layer": 8, "components": [{"type": "BoxCollider2D", "size": [2, 1]}]})");
    writeAsset("scenes/s.json",
               R"({"objects": [{"template": "prefabs/box", "name": "placed", "position": [1, 2, 3]}]})");
    engine().startScene("s");
    GameObject* o = world().find("placed");
    ASSERT_NE(o, nullptr);
    // The tag and layer come from the template, while the name and position come from the scene's
    // entry; where both give a value, as with the name, the entry wins.
    EXPECT_EQ(o->tag(), "item");
    EXPECT_EQ(o->layer(), 8);
    EXPECT_EQ(o->position(), (Vec3{1, 2, 3}));
    // A template that names itself would nest without end, so instantiating it must give an error.
    writeAsset("resources/prefabs/loop.json", R"({"template": "prefabs/loop"})");
    EXPECT_THROW(
        engine().scenes().instantiate(*engine().resources().load<ObjectTemplate>("prefabs/loop"), world()),
        SceneError);
}

// An operation is addressed as "Object / Component.operation", or without the component to let the
// object's components answer. An unknown object, a component the object lacks or a missing slash
// gives false and leaves the count alone.
TEST_F(WorldTest, OperationsByName) {
    GameObject& o = world().createObject("MorvaneCMS");
    auto& c = o.addComponent<Counter>();
    EXPECT_TRUE(world().invoke("MorvaneCMS / Counter.add", "x"));
    EXPECT_TRUE(world().invoke("MorvaneCMS / add", "y"));
    EXPECT_FALSE(world().invoke("MorvaneCMS / Probe.add"));
    EXPECT_FALSE(world().invoke("Nobody / Counter.add"));
    EXPECT_FALSE(world().invoke("no slash"));
    EXPECT_EQ(c.count, 2);
    // Native messages carry an operation and an argument but no object. They are queued by post
    // and delivered during the next frame; one that nobody has bound is logged and does not stop
    // the others.
    engine().native().post({"add", "from native"});
    engine().native().post({"unknown", ""});
    frames(1);
    EXPECT_EQ(c.count, 3);
    EXPECT_EQ(c.last, "from native");
    EXPECT_TRUE(Log::contains("Native message unknown found no receiver"));
}

TEST_F(WorldTest, ScriptsCallOperationsByName) {
    GameObject& o = world().createObject("Main Menu");
    auto& c = o.addComponent<Counter>();
    ScriptRunner runner(
        engine(), [this](float dt) { engine().step(dt); }, 1.0f / 60);
    // The object's name has a space, so the script must quote it. The call gives no argument, and
    // the operation still runs.
    runner.run(parseInputScript("call \"Main Menu\" Counter.add"));
    EXPECT_EQ(c.count, 1);
    for (const char* script :
         {"frames 1\ncall \"Main Menu\" Probe.add", "frames 1\ncall Nobody Counter.add"}) {
        try {
            runner.run(parseInputScript(script));
            ADD_FAILURE() << "ran: " << script;
        } catch (const ScriptFailure& e) {
            // rfind with position 0 tests for a prefix, so the end of the message is left open.
            EXPECT_EQ(std::string(e.what()).rfind("script:2: expected an operation", 0), 0u) << e.what();
        }
    }
    EXPECT_EQ(c.count, 1);
}

TEST_F(WorldTest, TransformFollowsParents) {
    GameObject& parent = world().createObject("p");
    parent.localPosition = {10, 0, -1};
    parent.localScale = {2, 2, 1};
    GameObject& child = world().createObject("c", &parent);
    child.localPosition = {1, 1, 0};
    // The local position is scaled, then moved by the parent: 10 + 2 * 1 = 12, 0 + 2 * 1 = 2, -1 +
    // 0 = -1.
    EXPECT_EQ(child.position(), (Vec3{12, 2, -1}));
    child.setPosition({0, 0, 0});
    // Setting a world position works backwards through the parent: (0 - 10) / 2 = -5 in x, and (0
    // + 1) / 1 = 1 in z.
    EXPECT_EQ(child.localPosition, (Vec3{-5, 0, 1}));
    EXPECT_EQ(parent.findChild("c"), &child);
    // The child already hangs under the parent, so accepting this would make a walk up the parents
    // endless. The call is ignored without an error, and the parent stays a root.
    parent.setParent(&child);  // a cycle is refused
    EXPECT_EQ(parent.parent(), nullptr);
}

}  // namespace
}  // namespace platform
