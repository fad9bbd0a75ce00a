#pragma once

#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

#include "platform/math/math.hpp"

namespace platform {

/// Typed reads of optional fields of scene data. Throw std::runtime_error naming the field on a value
/// of the wrong shape; an absent field keeps `fallback`.
float readFloat(const nlohmann::json& j, const char* field, float fallback);
int readInt(const nlohmann::json& j, const char* field, int fallback);
bool readBool(const nlohmann::json& j, const char* field, bool fallback);
std::string readString(const nlohmann::json& j, const char* field, const std::string& fallback = {});
Vec2 readVec2(const nlohmann::json& j, const char* field, Vec2 fallback);
Vec3 readVec3(const nlohmann::json& j, const char* field, Vec3 fallback);
Rect readRect(const nlohmann::json& j, const char* field, Rect fallback);
/// [r, g, b] or [r, g, b, a] in 0..1, or "#rrggbb" / "#rrggbbaa".
Color readColor(const nlohmann::json& j, const char* field, Color fallback);

}  // namespace platform
