/*
 * Reads typed values out of a JSON object by field name. An absent field gives the caller's
 * fallback, while one that is present with the wrong type or length, null included, throws a
 * runtime_error naming the field. Each reader looks the field up first and checks its type before
 * converting.
 */
#include "platform/scene/json_fields.hpp"

#include <cstdio>

namespace platform {

namespace {
[[noreturn]] void bad(const char* field, const char* expected) {
    throw std::runtime_error(std::string("field \"") + field + "\" must be " + expected);
}

// A value that is not an object counts as having no fields. The result points into `j`, so it is
// good only while `j` lives unchanged.
const nlohmann::json* field(const nlohmann::json& j, const char* name) {
    if (!j.is_object()) return nullptr;
    auto it = j.find(name);
    return it == j.end() ? nullptr : &*it;
}

// Writes just the entries the array holds; the rest of `out` keeps what the caller put there. The
// size check also keeps the loop within `out`.
template <std::size_t N>
void readNumbers(const nlohmann::json& v, const char* name, float (&out)[N], std::size_t minimum) {
    if (!v.is_array() || v.size() < minimum || v.size() > N) bad(name, "an array of numbers");
    for (std::size_t i = 0; i < v.size(); ++i) {
        if (!v[i].is_number()) bad(name, "an array of numbers");
        out[i] = v[i].get<float>();
    }
}
}  // namespace

float readFloat(const nlohmann::json& j, const char* name, float fallback) {
    const auto* v = field(j, name);
    if (!v) return fallback;
    if (!v->is_number()) bad(name, "a number");
    return v->get<float>();
}

int readInt(const nlohmann::json& j, const char* name, int fallback) {
    const auto* v = field(j, name);
    if (!v) return fallback;
    // A number written as 3.0 is refused too, as JSON parsing stores it as floating point.
    if (!v->is_number_integer()) bad(name, "an integer");
    return v->get<int>();
}

bool readBool(const nlohmann::json& j, const char* name, bool fallback) {
    const auto* v = field(j, name);
    if (!v) return fallback;
    if (!v->is_boolean()) bad(name, "true or false");
    return v->get<bool>();
}

std::string readString(const nlohmann::json& j, const char* name, const std::string& fallback) {
    const auto* v = field(j, name);
    if (!v) return fallback;
    if (!v->is_string()) bad(name, "a string");
    return v->get<std::string>();
}

Vec2 readVec2(const nlohmann::json& j, const char* name, Vec2 fallback) {
    const auto* v = field(j, name);
    if (!v) return fallback;
    float n[2] = {fallback.x, fallback.y};
    readNumbers(*v, name, n, 2);
    return {n[0], n[1]};
}

Vec3 readVec3(const nlohmann::json& j, const char* name, Vec3 fallback) {
    const auto* v = field(j, name);
    if (!v) return fallback;
    // Two numbers are enough: [4, 5] sets x and y and keeps the fallback's z.
    float n[3] = {fallback.x, fallback.y, fallback.z};
    readNumbers(*v, name, n, 2);
    return {n[0], n[1], n[2]};
}

Rect readRect(const nlohmann::json& j, const char* name, Rect fallback) {
    const auto* v = field(j, name);
    if (!v) return fallback;
    float n[4] = {};
    readNumbers(*v, name, n, 4);
    return {n[0], n[1], n[2], n[3]};
}

Color readColor(const nlohmann::json& j, const char* name, Color fallback) {
    const auto* v = field(j, name);
    if (!v) return fallback;
    if (v->is_string()) {
        const std::string s = v->get<std::string>();
        unsigned r = 0, g = 0, b = 0, a = 255;
        // The length is checked because sscanf would accept single digits and ignore trailing
        // text. "#ff0033" gives 255, 0, 51, so red 1, green 0, blue 0.2, with alpha left at 255.
        const bool ok = (s.size() == 7 && std::sscanf(s.c_str(), "#%2x%2x%2x", &r, &g, &b) == 3) ||
                        (s.size() == 9 && std::sscanf(s.c_str(), "#%2x%2x%2x%2x", &r, &g, &b, &a) == 4);
        if (!ok) bad(name, "a colour \"#rrggbb\" or \"#rrggbbaa\"");
        return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    }
    // Array colours are used unscaled, without dividing by 255. With three numbers alpha is 1, not
    // the fallback's alpha.
    float n[4] = {1, 1, 1, 1};
    readNumbers(*v, name, n, 3);
    return {n[0], n[1], n[2], n[3]};
}

}  // namespace platform
