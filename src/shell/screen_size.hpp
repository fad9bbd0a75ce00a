#pragma once

#include "platform/scene/camera.hpp"
#include "platform/scene/component.hpp"
#include "platform/scene/object_handle.hpp"

namespace shell {

/// Fits the main camera so that the world shows the same width on every screen, whatever its shape:
/// 2 × xCornerW world units across, the height following the aspect ratio. On "Main Camera"; it fits
/// the camera as the scene is made, so the behaviours that read the orthographic size find it fitted
/// and no picture of the scene (a screenshot or a redraw before its first frame) shows it unfitted.
class ScreenSize : public platform::Behaviour {
  public:
    platform::ComponentHandle<platform::Camera> mainCamera;
    /// Half the visible width, in world units.
    float xCornerW = 6.61f;
    /// The orthographic size last applied.
    float ortSize = 5;

    void awake() override;
    /// Fits the camera again for the current screen.
    void Update1();
    /// A resized window: fit again, so the picture keeps its proportions.
    void onScreenChanged() override;

    void configure(const nlohmann::json& fields) override;
};

}  // namespace shell
