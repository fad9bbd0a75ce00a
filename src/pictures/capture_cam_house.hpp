#pragma once

#include <filesystem>
#include <functional>

#include "pictures/capture_controller.hpp"

namespace pictures {

/// The whole house's picture, on "ScreenCaptureCam" of the room selection scene beside its capture
/// camera: the camera's 4 : 3 view at the main camera's pixel density, scaled to 1024 x 768. Read back
/// on the main thread, rescaled, encoded and written on a worker that the step showing the picture
/// waits for. Main thread only.
class CaptureCamHouse : public CaptureController {
  public:
    static constexpr int kWidth = 1024;
    static constexpr int kHeight = 768;

    void awake() override;
    void start() override;
    void onDestroy() override;

    /// Prepares the capture folder and the render size, and logs the size.
    void Podesi();
    void CaptureScreen();
    /// Rendered at once, read back 0.1 s later, written on the worker; 0.1 s after that the room
    /// selection shows it (onCaptured).
    platform::Routine cCaptureScreen();

    /// Where the capture writes the picture and the room selection reads it.
    static std::filesystem::path picturePath(const std::filesystem::path& dataDir);
};

}  // namespace pictures
