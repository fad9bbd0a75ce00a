#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <unordered_map>

#include "platform/files/asset_reader.hpp"

namespace platform {

class Engine;
class GameObject;
class World;
struct ObjectTemplate;

/// A scene or template file that cannot be built. The message says which file, object and field.
class SceneError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Builds scenes (assets/scenes/NAME.json) and templates into the world.
///
/// Object description: {"name", "tag", "layer" (0..31), "active", "position" [x, y, z], "scale" [x, y, z],
/// "persistent" (survives scene loads; root objects only), "template" ("prefabs/NAME": start from that
/// template, the other fields override it), "components" [{"type": "Camera", ...fields}], "children" [...]}.
/// A scene file is {"objects": [...]}.
class SceneLoader {
public:
    /// Scenes are the assets "scenes/NAME.json" of `assets`.
    SceneLoader(Engine& engine, std::shared_ptr<const AssetReader> assets);

    bool exists(const std::string& name) const;
    /// Builds the named scene into `world` and names the world's scene. Throws SceneError.
    void instantiate(const std::string& name, World& world);
    /// Builds one object tree from a template and awakes it. Throws SceneError on a bad template.
    GameObject& instantiate(const ObjectTemplate& objectTemplate, World& world, GameObject* parent = nullptr);

private:
    GameObject& build(const nlohmann::json& description, World& world, GameObject* parent, const std::string& where,
                      int depth);
    void applyFields(GameObject& object, const nlohmann::json& description, const std::string& where, int depth);
    const nlohmann::json& sceneFile(const std::string& name);

    Engine* engine_;
    std::shared_ptr<const AssetReader> assets_;
    std::unordered_map<std::string, nlohmann::json> scenes_;
};

}  // namespace platform
