#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/capture/capture_shots.hpp"
#include "platform/scene/component.hpp"

namespace platform {
class Camera;
}

namespace pictures {

/// What the room's and the house's capture share, on "ScreenCaptureCam" beside its capture camera: the
/// folders, the render's size at the main camera's pixel density, the shots captures render into, and the
/// steps of a picture the screen shows (rendered at once, read back 0.1 s later, written on a worker, and
/// 0.1 s after that, once written, handed on). Main thread only.
class CaptureController : public platform::Behaviour {
  public:
    /// The private data folder followed by "/".
    std::string path;
    /// The folder the captures write into.
    std::string mainPath;
    /// Size in pixels of the capture render.
    int tw = 0;
    int th = 0;
    /// The last PNG file content produced.
    std::vector<std::uint8_t> bytes;
    /// The screen's step once a picture it shows is written: handed the render size and the picture (the
    /// room's; the house's is read back from its file). Set by the screen as it starts; nothing when unset.
    std::function<void(int tw, int th, std::shared_ptr<const platform::Image> picture)> onCaptured;

  protected:
    /// A capture is read back this long after its render, and a picture handed on is taken from its job
    /// this long after that.
    static constexpr double kReadBackDelay = 0.1;
    static constexpr double kShowDelay = 0.1;

    /// Where and at what size a capture's picture is written; asked for once its pixels are read back.
    struct PictureFile {
        int width;
        int height;
        std::filesystem::path file;
    };

    /// Sets `path` and `mainPath` (the folder of `file`) and makes that folder (platform::makeOwnFolder);
    /// false, with why, when it cannot be had.
    bool setFolders(const std::filesystem::path& file, std::string* why);
    platform::Camera* captureCamera();
    /// The camera of "Main Camera"; nullptr, logged as `who` needing both cameras, when it or the capture
    /// camera is missing.
    platform::Camera* mainCamera(const char* who);
    /// Sets th and tw to the pixels the main camera gives `height` and `width` world units. The caller
    /// prepares the shots for that size.
    void sizeRender(const platform::Camera& main, float height, float width);
    /// A shot of its own for a new capture, rendered by the capture camera, leased to it; empty when it
    /// cannot render. Earlier shots' finished pictures go to `finished` first.
    platform::CaptureShots::Lease renderShot(const platform::CaptureShots::Finished& finished);
    /// A capture's picture: a shot rendered as the routine starts (see renderShot), read back 0.1 s later
    /// and written as `write` says on a worker. With `written`, 0.1 s after that, once written and its
    /// bytes kept, the picture is handed to `written`; without, the routine ends as the writing starts and
    /// the next capture or CaptureShots::finishFree takes the picture.
    platform::Routine capturePicture(platform::CaptureShots::Finished finished,
                                     std::function<PictureFile()> write,
                                     std::function<void(platform::PictureResult&)> written = {});

    platform::CaptureShots shots_;
};

}  // namespace pictures
