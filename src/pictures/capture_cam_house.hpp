#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "pictures/capture_shots.hpp"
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
    std::string cName = "doll_house";
    int tw = 0;
    int th = 0;
    /// The last PNG file content produced.
    std::vector<std::uint8_t> bytes;

    void awake() override;
    void start() override;
    void onDestroy() override;

    /// Prepares the capture folder and the render size, and logs the size.
    void Podesi();
    void CaptureScreen();
    /// Rendered at once, read back 0.1 s later, written on the worker; 0.1 s after that the room
    /// selection shows it (RoomSelect::Captured).
    platform::Routine cCaptureScreen();

    static std::filesystem::path picturePath(const std::filesystem::path& dataDir);

  private:
    platform::Camera* captureCamera();
    CaptureShots shots_;
};

}  // namespace pictures
