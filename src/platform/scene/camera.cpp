/*
 * Converts points between world, viewport and screen space for an orthographic camera and reads
 * its settings from scene data. Everything starts from the pixel rectangle, the clamped viewport
 * scaled to the screen or target texture. Its aspect and the orthographic size give the visible
 * world area. Viewport space is the middle step: the world-to-screen conversions in both
 * directions go through it. Nothing is cached, so a changed size, viewport or position counts from
 * the next call.
 */
#include "platform/scene/camera.hpp"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/render/renderer.hpp"
#include "platform/scene/engine.hpp"
#include "platform/scene/json_fields.hpp"
#include "platform/scene/world.hpp"

namespace platform {

Camera* Camera::main(const World& world) {
    Camera* found = nullptr;
    world.forEachActive([&](GameObject& o) {
        // The walk has no early end, so once a camera is found the remaining objects are skipped
        // here. A tagged object whose camera is disabled does not end the search.
        if (found || o.tag() != "MainCamera") return;
        if (auto* c = o.getComponent<Camera>(); c && c->enabled) found = c;
    });
    return found;
}

Camera::Output Camera::outputSize() const {
    if (targetTexture)
        return {static_cast<float>(targetTexture->width()), static_cast<float>(targetTexture->height())};
    const Screen& s = engine().screen();
    return {static_cast<float>(s.width), static_cast<float>(s.height)};
}

Rect Camera::pixelRect() const {
    const Output out = outputSize();
    // The edges are clamped, not the width: x -0.25 with w 1 gives edges 0 and 0.75, so 600 of 800
    // pixels.
    const float x0 = std::clamp(viewport.x, 0.0f, 1.0f), y0 = std::clamp(viewport.y, 0.0f, 1.0f);
    const float x1 = std::clamp(viewport.x + viewport.w, 0.0f, 1.0f);
    const float y1 = std::clamp(viewport.y + viewport.h, 0.0f, 1.0f);
    return {x0 * out.width, y0 * out.height, (x1 - x0) * out.width, (y1 - y0) * out.height};
}

float Camera::aspect() const {
    const Rect r = pixelRect();
    return r.h > 0 ? r.w / r.h : 1.0f;
}

Vec3 Camera::worldToViewportPoint(Vec3 world) const {
    const Vec3 c = gameObject().position();
    const float height = 2 * orthographicSize;
    const float width = height * aspect();
    // With size 5 and aspect 2 the view is 20 units wide, so a point 5 units right of the camera
    // gets x 5 / 20 + 0.5 = 0.75.
    return {(world.x - c.x) / width + 0.5f, (world.y - c.y) / height + 0.5f, world.z - c.z};
}

Vec3 Camera::viewportToWorldPoint(Vec3 v) const {
    const Vec3 c = gameObject().position();
    const float height = 2 * orthographicSize;
    const float width = height * aspect();
    return {c.x + (v.x - 0.5f) * width, c.y + (v.y - 0.5f) * height, c.z + v.z};
}

Vec3 Camera::viewportToScreenPoint(Vec3 v) const {
    const Rect r = pixelRect();
    return {r.x + v.x * r.w, r.y + v.y * r.h, v.z};
}

Vec3 Camera::screenToViewportPoint(Vec3 s) const {
    const Rect r = pixelRect();
    return {r.w > 0 ? (s.x - r.x) / r.w : 0, r.h > 0 ? (s.y - r.y) / r.h : 0, s.z};
}

Vec3 Camera::worldToScreenPoint(Vec3 world) const { return viewportToScreenPoint(worldToViewportPoint(world)); }

Camera::ScreenMapping Camera::screenMapping() const {
    const Rect r = pixelRect();
    const Vec3 c = gameObject().position();
    const float height = 2 * orthographicSize;
    const float width = height * (r.h > 0 ? r.w / r.h : 1.0f);
    // Folds both conversion steps into one scale and offset. An 800 by 400 rectangle at the origin
    // with size 5 gives sx 800 / 20 = 40; a camera at x 3 gives the offset 400 - 120 = 280, so
    // world x 3 lands on pixel 400, the middle.
    const float sx = r.w / width, sy = r.h / height;
    return {sx, r.x + r.w * 0.5f - c.x * sx, sy, r.y + r.h * 0.5f - c.y * sy};
}

Vec3 Camera::screenToWorldPoint(Vec3 screen) const { return viewportToWorldPoint(screenToViewportPoint(screen)); }

void Camera::render() { engine().renderCamera(*this); }

void Camera::configure(const nlohmann::json& j) {
    orthographicSize = readFloat(j, "size", orthographicSize);
    // Written as a negation so that NaN is refused too; the conversions divide by this size.
    if (!(orthographicSize > 0)) throw std::runtime_error("field \"size\" must be positive");
    viewport = readRect(j, "viewport", viewport);
    background = readColor(j, "background", background);
    clearBackground = readBool(j, "clear", clearBackground);
    depth = readInt(j, "depth", depth);
    renderOnRequest = readBool(j, "renderOnRequest", renderOnRequest);
    if (auto it = j.find("layers"); it != j.end()) {
        if (!it->is_array()) throw std::runtime_error("field \"layers\" must be an array of layer numbers");
        // A given list replaces the whole mask: [0, 3] gives 1 + 8 = 9, and an empty list draws no
        // layer. Without the field the mask stays as it was.
        cullingMask = 0;
        for (const auto& layer : *it) {
            if (!layer.is_number_integer() || layer.get<int>() < 0 || layer.get<int>() > 31)
                throw std::runtime_error("field \"layers\" must hold layer numbers 0 to 31");
            cullingMask |= 1u << layer.get<int>();
        }
    }
}

}  // namespace platform
