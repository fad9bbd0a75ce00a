/*
 * Turns JSON descriptions into object trees in a world. Scene files are read, checked and cached
 * by name here, while templates come from the engine's resources; both go through build(), which
 * makes an object or expands a template and then has applyFields() lay the description's own
 * fields over it. Children lead back into build(). Objects are awakened only after their whole
 * tree stands. Errors gather their place on the way down in the `where` text, so a SceneError
 * names the file, the object and, where known, the component.
 */
#include "platform/scene/scene_loader.hpp"

#include <new>

#include "platform/files/resource_cache.hpp"
#include "platform/scene/component_registry.hpp"
#include "platform/scene/engine.hpp"
#include "platform/scene/json_fields.hpp"
#include "platform/scene/object_template.hpp"
#include "platform/scene/world.hpp"

namespace platform {

namespace {
// Templates may nest templates; a cycle would otherwise recurse for ever.
constexpr int kMaxDepth = 16;
// Far above any real scene (the largest is some tens of kilobytes).
constexpr std::size_t kMaxSceneBytes = 16 << 20;

// Admits no slash or dot, so a name cannot lead out of the scenes folder when it is put into a
// path.
bool validSceneName(const std::string& name) {
    if (name.empty())
        return false;
    for (char c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '-')
            return false;
    return true;
}
}  // namespace

SceneLoader::SceneLoader(Engine& engine, std::shared_ptr<const AssetReader> assets)
    : engine_(&engine), assets_(std::move(assets)) {}

bool SceneLoader::exists(const std::string& name) const {
    return validSceneName(name) && assets_->exists("scenes/" + name + ".json");
}

// Only a file that parsed and has an "objects" array is cached, so a failed one is read again at
// the next call. The returned reference stays valid when other scenes are added, as unordered_map
// does not move its elements.
const nlohmann::json& SceneLoader::sceneFile(const std::string& name) {
    if (auto it = scenes_.find(name); it != scenes_.end())
        return it->second;
    const std::string file = "scenes/" + name + ".json";
    if (!exists(name))
        throw SceneError("scene \"" + name + "\": no such scene in " + assets_->describe("scenes"));
    std::string error;
    const auto text = assets_->read(file, kMaxSceneBytes, &error);
    if (!text)
        throw SceneError("scene \"" + name + "\": " + error);
    nlohmann::json j;
    try {
        j = nlohmann::json::parse(*text);
    } catch (const nlohmann::json::exception& e) {
        throw SceneError("scene \"" + name + "\": not valid JSON (" + e.what() + ")");
    }
    if (!j.is_object() || !j.contains("objects") || !j["objects"].is_array())
        throw SceneError("scene \"" + name + "\": expected {\"objects\": [...]}");
    return scenes_.emplace(name, std::move(j)).first->second;
}

void SceneLoader::instantiate(const std::string& name, World& world) {
    // Fetched before the world is touched: a missing or malformed file throws while the world
    // still has its old scene name.
    const nlohmann::json& scene = sceneFile(name);
    world.setSceneName(name);
    std::vector<GameObject*> roots;
    {
        World::BuildScope building(world);
        for (const auto& description : scene["objects"])
            roots.push_back(&build(description, world, nullptr, "scene \"" + name + "\"", 0));
    }
    // Awakening starts after the last root is built and the build scope has ended, so that objects
    // listed later in the file already exist when the first one awakes.
    for (GameObject* root : roots) world.awaken(*root);
}

GameObject& SceneLoader::instantiate(const ObjectTemplate& objectTemplate, World& world, GameObject* parent) {
    GameObject* root;
    {
        World::BuildScope building(world);
        root =
            &build(objectTemplate.description, world, parent, "template \"" + objectTemplate.path + "\"", 0);
    }
    world.awaken(*root);
    return *root;
}

GameObject& SceneLoader::build(const nlohmann::json& d, World& world, GameObject* parent,
                               const std::string& where, int depth) {
    if (!d.is_object())
        throw SceneError(where + ": an object description must be a JSON object");
    // Depth counts templates within templates, not children. The outermost description has depth
    // 0, so the check fails at 17. A template that contains itself through a child is caught too,
    // because children inherit the depth of their template.
    if (depth > kMaxDepth)
        throw SceneError(where + ": templates nest too deeply (a cycle?)");
    GameObject* object;
    if (auto it = d.find("template"); it != d.end()) {
        if (!it->is_string())
            throw SceneError(where + ": field \"template\" must be a resource path");
        const std::string path = it->get<std::string>();
        // Declared outside the try block because this pointer must keep the description alive
        // during the recursive build below.
        std::shared_ptr<const ObjectTemplate> t;
        try {
            t = engine_->resources().load<ObjectTemplate>(path);
        } catch (const ResourceError& e) {
            throw SceneError(where + ": " + e.what());
        }
        // The template is built complete, with its own fields, components and children, before
        // this description is applied. If it sets a position and the description gives only a
        // name, the position stays.
        object = &build(t->description, world, parent, where + ": template \"" + path + "\"", depth + 1);
    } else {
        object = &world.createObjectDeferred("", parent);
    }
    // Components and children listed here are added to those the template brought; they do not
    // replace them.
    applyFields(*object, d, where, depth);
    return *object;
}

void SceneLoader::applyFields(GameObject& object, const nlohmann::json& d, const std::string& whereParent,
                              int depth) {
    std::string where = whereParent;
    try {
        // The name comes first so that errors in later fields can mention it, as in: scene "menu":
        // object "Title": field "layer" must be 0 to 31.
        if (d.contains("name"))
            object.setName(readString(d, "name"));
        where += ": object \"" + object.name() + "\"";
        if (d.contains("tag"))
            object.setTag(readString(d, "tag"));
        if (d.contains("layer")) {
            const int layer = readInt(d, "layer", 0);
            if (layer < 0 || layer > 31)
                throw std::runtime_error("field \"layer\" must be 0 to 31");
            object.setLayer(layer);
        }
        // The present value serves as the fallback, which keeps what a template has set when the
        // field is absent.
        object.localPosition = readVec3(d, "position", object.localPosition);
        object.localScale = readVec3(d, "scale", object.localScale);
        if (d.contains("active"))
            object.setActive(readBool(d, "active", true));
        if (readBool(d, "persistent", false)) {
            // The parent is already set at this point, also for an object made from a template, so
            // a template marked persistent cannot be placed below another object.
            if (object.parent())
                throw std::runtime_error("only root objects can be persistent");
            object.world().dontDestroyOnLoad(object);
        }
    } catch (const SceneError&) {
        // Has to stand before the std::exception clause, which would otherwise catch a SceneError
        // as well and prefix its place a second time.
        throw;
    } catch (const std::bad_alloc&) {
        throw;  // not the scene's fault: the way out for a lack of memory takes it
    } catch (const std::exception& e) {
        throw SceneError(where + ": " + e.what());
    }

    if (auto it = d.find("components"); it != d.end()) {
        if (!it->is_array())
            throw SceneError(where + ": field \"components\" must be an array");
        for (const auto& c : *it) {
            const auto t = c.is_object() ? c.find("type") : c.end();
            if (t == c.end() || !t->is_string() || t->get_ref<const std::string&>().empty())
                throw SceneError(where + ": each component needs a field \"type\" naming its type");
            const std::string& type = t->get_ref<const std::string&>();
            const std::type_info* info = nullptr;
            auto component = engine_->components().create(type, &info);
            if (!component)
                throw SceneError(where + ": unknown component type \"" + type + "\"");
            // Attached before it is configured, so that configure() runs on a component that
            // already belongs to an object. The type information filled in by create() goes along
            // with it.
            Component& attached = object.attach(std::move(component), *info);
            try {
                attached.configure(c);
            } catch (const std::bad_alloc&) {
                // Passed on unchanged, as for the fields above, instead of being reported as an
                // error in the scene.
                throw;
            } catch (const std::exception& e) {
                throw SceneError(where + ": component \"" + type + "\": " + e.what());
            }
        }
    }
    if (auto it = d.find("children"); it != d.end()) {
        if (!it->is_array())
            throw SceneError(where + ": field \"children\" must be an array");
        // Children come last, when their parent has its fields and components. They may be
        // templates themselves, and an error in one carries this object's name in front of its
        // own.
        for (const auto& child : *it) build(child, object.world(), &object, where, depth);
    }
}

}  // namespace platform
