#pragma once

namespace platform {

class Camera;
class Renderer;
class World;

/// Draws the sprites of `world` on the camera's layers as the camera sees them, into the renderer's
/// current target.
void drawCameraView(const World& world, const Camera& camera, Renderer& renderer);

}  // namespace platform
