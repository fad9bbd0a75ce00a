#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/capture_shots.hpp"
#include "platform/component.hpp"

namespace platform {
class Camera;
}

namespace pictures {

/// The whole house's picture, on "ScreenCaptureCam" of the room selection scene beside its capture
/// camera: the camera's 4 : 3 view at the main camera's pixel density, scaled to 1024 x 768. Read back
/// on the main thread, rescaled, encoded and written on a worker that the step showing the picture
/// waits for. Main thread only.
class CaptureCamHouse : public platform::Behaviour {
  public:
    static constexpr int kWidth = 1024;
    static constexpr int kHeight = 768;

    std::string path;
    /// `path` + "CAPTURE".
    std::string mainPath;
    int tw = 0;
    int th = 0;
    /// The last PNG file content produced.
    std::vector<std::uint8_t> bytes;
    /// The room selection's step once the picture is written. Set by the screen as it starts; nothing
    /// when unset.
    std::function<void()> onCaptured;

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

  private:
    platform::Camera* captureCamera();
    platform::CaptureShots shots_;
};

}  // namespace pictures
