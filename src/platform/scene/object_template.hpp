#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace platform {

/// A template ("prefabs/NAME"): the description of one object tree, in the scene files' object form.
struct ObjectTemplate {
    std::string path;
    nlohmann::json description;
};

/// A text resource ("privacy_policy"), the file's text as it stands.
struct TextResource {
    std::string text;
};

}  // namespace platform
