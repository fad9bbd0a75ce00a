#pragma once

#include <cstdint>

#include "platform/math/math.hpp"
#include "platform/scene/component.hpp"

namespace platform {

class RenderTarget;
class World;

/// An orthographic camera looking along +z from its object's position. Screen points are pixels with
/// the origin at the bottom-left; viewport points are 0..1 over the camera's pixel rectangle; the z of a
/// screen or viewport point is the distance in front of the camera.
class Camera : public Component {
public:
    /// Half the visible height in world units.
    float orthographicSize = 5;
    /// Normalised rectangle of the output the camera draws into; clamped to 0..1 when drawing.
    Rect viewport{0, 0, 1, 1};
    Color background{0, 0, 0, 1};
    bool clearBackground = true;
    /// Layers drawn: bit n set draws layer n.
    std::uint32_t cullingMask = 0xFFFFFFFFu;
    /// Screen cameras draw in increasing depth.
    int depth = 0;
    /// Drawn only by render(), never as part of the frame.
    bool renderOnRequest = false;
    bool enabled = true;
    /// Off-screen target; nullptr draws to the screen.
    RenderTarget* targetTexture = nullptr;

    /// The enabled camera tagged "MainCamera" on an active object, or nullptr.
    static Camera* main(const World& world);

    /// The camera's rectangle in pixels of its output (screen or target), origin bottom-left.
    Rect pixelRect() const;
    float aspect() const;
    /// World units to pixels.
    float pixelsPerUnit() const { return pixelRect().h / (2 * orthographicSize); }

    /// The world-to-screen mapping as scale and offset per axis, for drawing many points at once.
    struct ScreenMapping {
        float scaleX, offsetX, scaleY, offsetY;
        Vec2 apply(Vec2 world) const { return {world.x * scaleX + offsetX, world.y * scaleY + offsetY}; }
    };
    ScreenMapping screenMapping() const;

    Vec3 worldToScreenPoint(Vec3 world) const;
    Vec3 screenToWorldPoint(Vec3 screen) const;
    Vec3 worldToViewportPoint(Vec3 world) const;
    Vec3 viewportToWorldPoint(Vec3 viewport) const;
    Vec3 screenToViewportPoint(Vec3 screen) const;
    Vec3 viewportToScreenPoint(Vec3 viewport) const;

    /// Draws the camera's view once into its target (or the screen).
    void render();

    void configure(const nlohmann::json& fields) override;

private:
    struct Output {
        float width, height;
    };
    Output outputSize() const;
};

}  // namespace platform
