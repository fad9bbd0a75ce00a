#pragma once

#include "platform/camera.hpp"
#include "platform/component.hpp"
#include "platform/object_handle.hpp"

namespace shell {

/// Fits the main camera so that the world shows the same width on every screen, whatever its shape:
/// 2 × xCornerW world units across, the height following the aspect ratio. Put it on "Main Camera"
/// before the behaviours that read the orthographic size, so it starts first.
class ScreenSize : public platform::Behaviour {
  public:
    platform::ComponentHandle<platform::Camera> mainCamera;
    /// Half the visible width, in world units.
    float xCornerW = 6.61f;
    /// The orthographic size last applied.
    float ortSize = 5;

    void start() override;
    /// Fits the camera again for the current screen.
    void Update1();
    /// A resized window: fit again, so the picture keeps its proportions.
    void onScreenChanged() override;

    void configure(const nlohmann::json& fields) override;
};

}  // namespace shell
