#include "pictures/capture_cam.hpp"

#include <cmath>
#include <system_error>

#include "platform/camera.hpp"
#include "platform/engine.hpp"
#include "platform/json_fields.hpp"
#include "platform/log.hpp"
#include "room/interfejs.hpp"
#include "services/morvane_cms.hpp"

namespace pictures {

namespace {
constexpr double kReadBackDelay = 0.1;
constexpr double kShowDelay = 0.1;

std::string dataFolder(platform::Engine& engine) {
    return engine.dataPath().string() + "/";
}
}  // namespace

std::filesystem::path CaptureCam::thumbnailPath(const std::filesystem::path& dataDir, int room) {
    return dataDir.string() + "/QuillameSC/room" + std::to_string(room) + ".png";
}

std::filesystem::path CaptureCam::sharePath(const std::filesystem::path& dataDir) {
    return dataDir.string() + "/CAPTURE/room.png";
}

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

void CaptureCam::setPaths() {
    path = dataFolder(engine());
    mainPath = path + "QuillameSC";
    std::error_code ec;
    std::filesystem::create_directories(mainPath, ec);
    if (ec)
        platform::Log::info("Cannot make " + mainPath + ": " + ec.message());
}

void CaptureCam::configure(const nlohmann::json& fields) {
    fitToMainCamera = platform::readBool(fields, "fitToMainCamera", fitToMainCamera);
}

void CaptureCam::onDestroy() {
    finishPicture();
}

platform::Camera* CaptureCam::captureCamera() {
    return gameObject().getComponent<platform::Camera>();
}

void CaptureCam::SetCam(float minX, float maxX) {
    platform::Camera* capture = captureCamera();
    platform::GameObject* mainObject = gameObject().world().find("Main Camera");
    platform::Camera* main = mainObject ? mainObject->getComponent<platform::Camera>() : nullptr;
    if (!capture || !main) {
        platform::Log::info("SetCam: \"ScreenCaptureCam\" and \"Main Camera\" need their cameras");
        return;
    }
    const platform::Screen& screen = engine().screen();
    const float aspect = static_cast<float>(screen.width) / static_cast<float>(screen.height);
    const float m = main->orthographicSize;
    if (fitToMainCamera)
        capture->orthographicSize = m;
    const float c = capture->orthographicSize;
    const float viewW = aspect * 2 * m;
    const float span = (maxX - minX) + viewW;
    capture->viewport = {0, 0, span / (aspect * 2 * c), 1};
    gameObject().setPosition({minX - viewW * 0.5f + span * 0.5f, c - m, -10});
    const platform::Vec3 a = main->worldToScreenPoint({2 * c, span, 0});
    const platform::Vec3 b = main->worldToScreenPoint({0, 0, 0});
    tw = static_cast<int>(std::fabs(a.y - b.y));
    th = static_cast<int>(std::fabs(a.x - b.x));
    shots_.prepare(tw, th);
}

std::string CaptureCam::thumbnailFile() const {
    return mainPath + "/" + cName + std::to_string(room::Interfejs::SelectedRoom) + ".png";
}

std::shared_ptr<RenderCapture> CaptureCam::renderNow() {
    if (path.empty())
        setPaths();  // a pause before the first frame
    platform::Camera* camera = captureCamera();
    if (!camera)
        return nullptr;
    auto shot = shots_.take([this](PictureResult& result) { keepPicture(result, bytes); });
    if (!shot || !shot->render(*camera, engine().renderer()))
        return nullptr;
    return shot;
}

bool CaptureCam::finishPicture() {
    bool written = true;
    shots_.finishFree([&](PictureResult& result) { written = keepPicture(result, bytes) && written; });
    return written;
}

void CaptureCam::CaptureScreenOnExit() {
    startRoutine(cCaptureScreenOnExit());
}

platform::Routine CaptureCam::cCaptureScreenOnExit() {
    const auto shot = renderNow();
    if (!shot)
        co_return;
    co_await platform::WaitSeconds{kReadBackDelay};
    if (!shot->readBack(*captureCamera(), engine().renderer()))
        co_return;
    // The shot is free when this ends, its picture still being written: finishPicture waits for it.
    shot->job().start(shot->pixels(), kThumbWidth, kThumbHeight, thumbnailFile());
}

void CaptureCam::CaptureScreenOnPause() {
    const auto shot = renderNow();
    if (!shot || !shot->readBack(*captureCamera(), engine().renderer()))
        return;
    PictureResult result = shot->job().run(shot->pixels(), kThumbWidth, kThumbHeight, thumbnailFile());
    keepPicture(result, bytes);
}

void CaptureCam::CaptureScreen() {
    startRoutine(cCaptureScreen());
}

platform::Routine CaptureCam::cCaptureScreen() {
    const auto shot = renderNow();
    if (!shot)
        co_return;
    co_await platform::WaitSeconds{kReadBackDelay};
    if (!shot->readBack(*captureCamera(), engine().renderer()))
        co_return;

    const int h = shareHeight(tw, th);
    std::error_code ec;
    std::filesystem::create_directories(path + "CAPTURE", ec);
    bytes.clear();
    shot->job().start(shot->pixels(), kShareWidth, h, path + "CAPTURE/" + cName + ".png");
    co_await platform::WaitSeconds{kShowDelay};
    PictureResult result = shot->job().finish();
    if (!keepPicture(result, bytes))
        co_return;
    if (platform::GameObject* main = gameObject().world().find("Main Camera"))
        if (auto* screen = main->getComponent<room::Interfejs>())
            screen->Captured(tw, th, result.picture);
    if (auto* cms = services::MorvaneCMS::Instance(engine()))
        cms->ShowBanner("Banner");
}

}  // namespace pictures
