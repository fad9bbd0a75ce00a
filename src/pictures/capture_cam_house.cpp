#include "pictures/capture_cam_house.hpp"

#include <cmath>
#include <system_error>

#include "platform/camera.hpp"
#include "platform/engine.hpp"
#include "platform/log.hpp"
#include "shell/room_select.hpp"

namespace pictures {

namespace {
constexpr double kReadBackDelay = 0.1;
constexpr double kShowDelay = 0.1;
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
    shots_.finishFree([](PictureResult&) {});
}

platform::Camera* CaptureCamHouse::captureCamera() {
    return gameObject().getComponent<platform::Camera>();
}

void CaptureCamHouse::Podesi() {
    path = engine().dataPath().string() + "/";
    mainPath = path + "CAPTURE";
    std::error_code ec;
    std::filesystem::create_directories(mainPath, ec);
    platform::Camera* capture = captureCamera();
    platform::GameObject* mainObject = gameObject().world().find("Main Camera");
    platform::Camera* main = mainObject ? mainObject->getComponent<platform::Camera>() : nullptr;
    if (!capture || !main) {
        platform::Log::info("Podesi: \"ScreenCaptureCam\" and \"Main Camera\" need their cameras");
        return;
    }
    const float c = capture->orthographicSize;
    const platform::Vec3 a = main->worldToScreenPoint({2 * c, c * 8 / 3, 0});
    const platform::Vec3 b = main->worldToScreenPoint({0, 0, 0});
    tw = static_cast<int>(std::fabs(a.y - b.y));
    th = static_cast<int>(std::fabs(a.x - b.x));
    platform::Log::info("RACUNANJE DIMEZIJA TEKSTURE U KOJU SE RENDERUJE SNIMAK SOBE : " +
                        std::to_string(th) + " : " + std::to_string(tw));
    shots_.prepare(tw, th);
}

void CaptureCamHouse::CaptureScreen() {
    startRoutine(cCaptureScreen());
}

platform::Routine CaptureCamHouse::cCaptureScreen() {
    // Its own target, buffer and job until this ends: a second capture meanwhile takes another shot.
    const auto shot = shots_.take([](PictureResult&) {});
    platform::Camera* camera = captureCamera();
    if (!shot || !camera || !shot->render(*camera, engine().renderer()))
        co_return;
    co_await platform::WaitSeconds{kReadBackDelay};
    if (!shot->readBack(*captureCamera(), engine().renderer()))
        co_return;
    platform::Log::info("*" + mainPath);
    shot->job().start(shot->pixels(), kWidth, kHeight, mainPath + "/" + cName + ".png");
    co_await platform::WaitSeconds{kShowDelay};
    PictureResult result = shot->job().finish();
    if (!keepPicture(result, bytes))
        co_return;
    if (platform::GameObject* main = gameObject().world().find("Main Camera"))
        if (auto* screen = main->getComponent<shell::RoomSelect>())
            screen->Captured();
}

}  // namespace pictures
