#pragma once

#include <filesystem>
#include <functional>
#include <memory>

#include "pictures/capture_controller.hpp"

namespace pictures {

/// The room capture, on "ScreenCaptureCam" of the room scene beside its capture camera: renders the
/// room's whole pannable width off screen and makes the room's thumbnail (512 x 256, shown on the room
/// selection screen) and its share picture (1024 wide). The render and the read-back run on the main
/// thread in the frames the captures name; rescaling, encoding and writing run on a worker and are
/// waited for by the step that needs the file. Main thread only.
class CaptureCam : public CaptureController {
  public:
    static constexpr int kThumbWidth = 512;
    static constexpr int kThumbHeight = 256;
    static constexpr int kShareWidth = 1024;

    /// SetCam first gives the capture camera the main camera's size. The main camera is fitted to the
    /// screen's shape as the scene starts, so no size written in the scene suits every screen: a larger
    /// one leaves the right of the render empty (its viewport is narrower than the target), a smaller
    /// one cuts the top of the room off on 4:3. Scene data: "fitToMainCamera".
    bool fitToMainCamera = false;

    void configure(const nlohmann::json& fields) override;
    void awake() override;
    /// Sets the paths and makes the thumbnail folder.
    void start() override;
    /// Waits for a picture still being written.
    void onDestroy() override;

    /// Fits the capture camera to the room between the main camera's pan limits and sizes the render at
    /// the main camera's pixel density. Called once by DragHandler when it starts.
    void SetCam(float minX, float maxX);
    /// The thumbnail on leaving the room: rendered at once, read back 0.1 s later, written on the worker.
    void CaptureScreenOnExit();
    platform::Routine cCaptureScreenOnExit();
    /// The thumbnail within the pause notification: rendered, read back and written before returning.
    void CaptureScreenOnPause();
    /// The share picture: rendered at once, read back 0.1 s later and written on the worker; another
    /// 0.1 s later the room screen shows it (onCaptured) and the banner is asked for.
    void CaptureScreen();
    platform::Routine cCaptureScreen();

    /// Waits for the pictures being written by captures whose routines have ended, and takes their bytes.
    /// False when one could not be written (logged).
    bool finishPicture();
    /// The thumbnail of room n and the share picture: where the captures write them and the screens read
    /// them.
    static std::filesystem::path thumbnailPath(const std::filesystem::path& dataDir, int room);
    static std::filesystem::path sharePath(const std::filesystem::path& dataDir);
    /// ⌊th × 1024 ÷ tw⌋, the product in integers and the quotient in single precision.
    static int shareHeight(int tw, int th);

  private:
    /// Sets the paths and makes the thumbnail folder, "QuillameSC" (`mainPath`).
    void setPaths();
    /// Takes a finished picture's bytes; keeper() does it for the shots' earlier pictures.
    void keep(platform::PictureResult& result);
    platform::CaptureShots::Finished keeper();
    /// The paths when nothing has set them yet (a pause before the first frame).
    void preparePaths();
    std::filesystem::path thumbnailFile();
};

}  // namespace pictures
