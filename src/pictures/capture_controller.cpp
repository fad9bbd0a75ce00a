/*
 * Carries a capture from the camera to a picture file for both capture classes. A subclass names
 * its folder through setFolders, gets the render size from sizeRender and prepares shots_ with it;
 * only then can renderShot and capturePicture deliver. A step that fails ends the capture there,
 * and the later callbacks are not called.
 */
#include "pictures/capture_controller.hpp"

#include <cmath>

#include "platform/files/atomic_file.hpp"
#include "platform/os/log.hpp"
#include "platform/scene/camera.hpp"
#include "platform/scene/engine.hpp"

namespace pictures {

bool CaptureController::setFolders(const std::filesystem::path& file, std::string* why) {
    path = engine().dataPath().string() + "/";
    mainPath = file.parent_path().string();
    return platform::makeOwnFolder(mainPath, why);
}

platform::Camera* CaptureController::captureCamera() {
    return gameObject().getComponent<platform::Camera>();
}

// A non-null result also means captureCamera() is there, so callers use it unchecked.
platform::Camera* CaptureController::mainCamera(const char* who) {
    platform::GameObject* mainObject = gameObject().world().find("Main Camera");
    platform::Camera* main = mainObject ? mainObject->getComponent<platform::Camera>() : nullptr;
    if (!captureCamera() || !main) {
        platform::Log::info(std::string(who) +
                            ": \"ScreenCaptureCam\" and \"Main Camera\" need their cameras");
        return nullptr;
    }
    return main;
}

void CaptureController::sizeRender(const platform::Camera& main, float height, float width) {
    // Height goes along x and width along y, so th is read from x and tw from y; this needs the
    // same pixels per unit on both axes. At 100 pixels per unit, height 10 and width 30 give th
    // 1000 and tw 3000. Fractions of a pixel are cut off.
    const platform::Vec3 a = main.worldToScreenPoint({height, width, 0});
    const platform::Vec3 b = main.worldToScreenPoint({0, 0, 0});
    tw = static_cast<int>(std::fabs(a.y - b.y));
    th = static_cast<int>(std::fabs(a.x - b.x));
}

platform::CaptureShots::Lease CaptureController::renderShot(
    const platform::CaptureShots::Finished& finished) {
    platform::Camera* camera = captureCamera();
    if (!camera)
        return {};
    auto shot = shots_.take(finished);
    if (!shot || !shot->render(*camera, engine().renderer()))
        return {};
    return shot;
}

// The callables are taken by value because they are used after the waits, when the locals of the
// method that passed them are gone.
platform::Routine CaptureController::capturePicture(platform::CaptureShots::Finished finished,
                                                    std::function<PictureFile()> write,
                                                    std::function<void(platform::PictureResult&)> written) {
    // Its own target, buffer and job until this ends: a second capture meanwhile takes another shot.
    const auto shot = renderShot(finished);
    if (!shot)
        co_return;
    co_await platform::WaitSeconds{kReadBackDelay};
    if (!shot->readBack(*captureCamera(), engine().renderer()))
        co_return;
    const PictureFile picture = write();
    shot->job().start(shot->pixels(), picture.width, picture.height, picture.file);
    if (!written)
        co_return;  // the shot is free from here, its picture still being written
    co_await platform::WaitSeconds{kShowDelay};
    // The delay is only a minimum: finish() waits for a job that takes longer.
    platform::PictureResult result = shot->job().finish();
    if (!platform::keepPicture(result, bytes))
        co_return;
    written(result);
}

}  // namespace pictures
