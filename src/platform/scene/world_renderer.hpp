#pragma once

namespace platform {

class Camera;
class Renderer;
class World;

/// Draws the sprites of `world` on the camera's layers as the camera sees them, into the renderer's
/// current target.
void drawCameraView(const World& world, const Camera& camera, Renderer& renderer);

/// Asks the renderer to make ahead what the camera would draw with its object anywhere from x `fromX` to
/// `toX` (its y and size as they are now), what the current view needs least far first: each sprite it
/// can pan to, at each size it can be drawn at there (a tile lands a pixel narrower or wider as its edges
/// fall on other pixels).
void prepareCameraReach(const World& world, const Camera& camera, Renderer& renderer, float fromX, float toX);

}  // namespace platform
