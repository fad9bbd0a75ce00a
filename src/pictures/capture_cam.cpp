/*
 * Renders a room's whole pannable width off screen and makes a thumbnail per room and one share
 * picture from it. SetCam has to run before a capture, since it places the capture camera, sets tw
 * and th and prepares the shots. The exit and share captures are routines that go through the base
 * class's capturePicture; the pause capture does its steps within one call. Each picture taken
 * replaces the last one in `bytes`.
 */
#include "pictures/capture_cam.hpp"

#include <cmath>

#include "platform/os/log.hpp"
#include "platform/scene/camera.hpp"
#include "platform/scene/engine.hpp"
#include "platform/scene/json_fields.hpp"
#include "services/morvane_cms.hpp"
#include "services/run_state.hpp"

namespace pictures {

std::filesystem::path CaptureCam::thumbnailPath(const std::filesystem::path& dataDir, int room) {
    return dataDir.string() + "/QuillameSC/room" + std::to_string(room) + ".png";
}

std::filesystem::path CaptureCam::sharePath(const std::filesystem::path& dataDir) {
    return dataDir.string() + "/CAPTURE/room.png";
}

// Rounds down: a 3000 x 1000 render gives 1000 * 1024 / 3000 = 341.33, so 341. The int product
// holds for th up to 2097151.
int CaptureCam::shareHeight(int tw, int th) {
    if (tw <= 0)
        return 0;
    return static_cast<int>(std::floor(static_cast<float>(th * kShareWidth) / static_cast<float>(tw)));
}

void CaptureCam::awake() {
    bind("CaptureScreenOnExit", [this] { CaptureScreenOnExit(); });
    bind("CaptureScreenOnPause", [this] { CaptureScreenOnPause(); });
    bind("CaptureScreen", [this] { CaptureScreen(); });
}

void CaptureCam::start() {
    setPaths();
}

// Any room number would do here: setFolders uses only the file's parent folder, the same for all
// rooms.
void CaptureCam::setPaths() {
    if (std::string why; !setFolders(thumbnailPath(engine().dataPath(), 0), &why))
        platform::Log::info("No folder for the room's pictures: " + why);
}

void CaptureCam::configure(const nlohmann::json& fields) {
    fitToMainCamera = platform::readBool(fields, "fitToMainCamera", fitToMainCamera);
}

void CaptureCam::onDestroy() {
    finishPicture();
}

void CaptureCam::SetCam(float minX, float maxX) {
    platform::Camera* main = mainCamera("SetCam");
    if (!main)
        return;
    platform::Camera* capture = captureCamera();
    const platform::Screen& screen = engine().screen();
    const float aspect = static_cast<float>(screen.width) / static_cast<float>(screen.height);
    const float m = main->orthographicSize;
    if (fitToMainCamera)
        capture->orthographicSize = m;
    const float c = capture->orthographicSize;
    // With aspect 2, m 5 and limits -5 and 5, the view is 20 wide and span is 10 + 20 = 30: half a
    // view beyond each limit.
    const float viewW = aspect * 2 * m;
    const float span = (maxX - minX) + viewW;
    capture->viewport = {0, 0, span / (aspect * 2 * c), 1};
    // x comes out midway between the limits (-5 - 10 + 15 = 0); y = c - m keeps the capture view's
    // bottom at -m whatever c is.
    gameObject().setPosition({minX - viewW * 0.5f + span * 0.5f, c - m, -10});
    sizeRender(*main, 2 * c, span);
    shots_.prepare(tw, th);
}

// Reads SelectedRoom when called, which for the exit capture is after the read-back: a room
// selected before then would get this picture.
std::filesystem::path CaptureCam::thumbnailFile() {
    return thumbnailPath(engine().dataPath(), services::RunState::SelectedRoom);
}

void CaptureCam::keep(platform::PictureResult& result) {
    platform::keepPicture(result, bytes);
}

platform::CaptureShots::Finished CaptureCam::keeper() {
    return [this](platform::PictureResult& result) { keep(result); };
}

// A non-empty path means setPaths has run, not that the folder was made.
void CaptureCam::preparePaths() {
    if (path.empty())
        setPaths();
}

bool CaptureCam::finishPicture() {
    bool written = true;
    // keepPicture stands left of && so that it still runs after an earlier picture has failed.
    shots_.finishFree(
        [&](platform::PictureResult& result) { written = platform::keepPicture(result, bytes) && written; });
    return written;
}

void CaptureCam::CaptureScreenOnExit() {
    startRoutine(cCaptureScreenOnExit());
}

platform::Routine CaptureCam::cCaptureScreenOnExit() {
    preparePaths();
    // Nothing waits for the thumbnail here: finishPicture does, before the way out.
    return capturePicture(keeper(), [this] {
        return PictureFile{kThumbWidth, kThumbHeight, thumbnailFile()};
    });
}

void CaptureCam::CaptureScreenOnPause() {
    preparePaths();
    const auto shot = renderShot(keeper());
    if (!shot || !shot->readBack(*captureCamera(), engine().renderer()))
        return;
    platform::PictureResult result =
        shot->job().run(shot->pixels(), kThumbWidth, kThumbHeight, thumbnailFile());
    keep(result);
}

void CaptureCam::CaptureScreen() {
    startRoutine(cCaptureScreen());
}

platform::Routine CaptureCam::cCaptureScreen() {
    const auto write = [this] {
        const int h = shareHeight(tw, th);
        const std::filesystem::path file = sharePath(engine().dataPath());
        bytes.clear();
        return PictureFile{kShareWidth, h, file};
    };
    // Reached only when the picture was written and kept, so a failed capture asks for no banner.
    const auto shown = [this](platform::PictureResult& result) {
        if (onCaptured)
            onCaptured(tw, th, result.picture);
        if (auto* cms = services::MorvaneCMS::Instance(engine()))
            cms->ShowBanner("Banner");
    };
    return capturePicture(keeper(), write, shown);
}

}  // namespace pictures
