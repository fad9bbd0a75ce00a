/*
 * Takes a picture of the house at one fixed size. Podesi has to run before a capture, as it sizes
 * the render and prepares the shots; start sees to that. A capture then goes through the base
 * class's capturePicture, whose last step calls onCaptured.
 */
#include "pictures/capture_cam_house.hpp"

#include "platform/os/log.hpp"
#include "platform/scene/camera.hpp"
#include "platform/scene/engine.hpp"

namespace pictures {

namespace {
// Results left in earlier shots are dropped: for the house, `bytes` is filled only by
// capturePicture's own last step.
void discard(platform::PictureResult&) {}
}  // namespace

std::filesystem::path CaptureCamHouse::picturePath(const std::filesystem::path& dataDir) {
    return dataDir.string() + "/CAPTURE/doll_house.png";
}

void CaptureCamHouse::awake() {
    bind("CaptureScreen", [this] { CaptureScreen(); });
    bind("Podesi", [this] { Podesi(); });
}

void CaptureCamHouse::start() {
    Podesi();
}

void CaptureCamHouse::onDestroy() {
    shots_.finishFree(discard);
}

void CaptureCamHouse::Podesi() {
    if (std::string why; !setFolders(picturePath(engine().dataPath()), &why))
        platform::Log::info("No folder for the house's picture: " + why);
    platform::Camera* main = mainCamera("Podesi");
    if (!main)
        return;
    const float c = captureCamera()->orthographicSize;
    // A view 2c high and 8c / 3 wide is 4 : 3: c = 3 gives 6 by 8 units, so scaling to 1024 x 768
    // keeps its proportions.
    sizeRender(*main, 2 * c, c * 8 / 3);
    platform::Log::info("RACUNANJE DIMEZIJA TEKSTURE U KOJU SE RENDERUJE SNIMAK SOBE : " +
                        std::to_string(th) + " : " + std::to_string(tw));
    shots_.prepare(tw, th);
}

void CaptureCamHouse::CaptureScreen() {
    startRoutine(cCaptureScreen());
}

platform::Routine CaptureCamHouse::cCaptureScreen() {
    const auto write = [this] {
        platform::Log::info("*" + mainPath);
        return PictureFile{kWidth, kHeight, picturePath(engine().dataPath())};
    };
    const auto shown = [this](platform::PictureResult& result) {
        if (onCaptured)
            onCaptured(tw, th, result.picture);
    };
    return capturePicture(discard, write, shown);
}

}  // namespace pictures
