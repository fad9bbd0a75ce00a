/*
 * Derives the camera's orthographic size from the screen's shape, once on awake and again at each
 * screen change, both through Update1, which does nothing until awake has found a camera.
 */
#include "shell/screen_size.hpp"

#include <nlohmann/json.hpp>

#include "platform/os/log.hpp"
#include "platform/scene/engine.hpp"
#include "platform/scene/json_fields.hpp"

namespace shell {

void ScreenSize::awake() {
    if (platform::GameObject* o = gameObject().world().find("Main Camera"))
        mainCamera = o->getHandle<platform::Camera>();
    if (!mainCamera) {
        platform::Log::info("ScreenSize: no camera on \"Main Camera\"");
        return;
    }
    Update1();
}

void ScreenSize::Update1() {
    if (!mainCamera)
        return;
    const platform::Screen& screen = engine().screen();
    // Half the height follows from half the width: 6.61 on a 1920 by 1080 screen gives about 3.72.
    ortSize = xCornerW * static_cast<float>(screen.height) / static_cast<float>(screen.width);
    mainCamera->orthographicSize = ortSize;
    mainCamera.object()->setPosition({0, 0, -10});
}

void ScreenSize::onScreenChanged() {
    Update1();
}

void ScreenSize::configure(const nlohmann::json& fields) {
    xCornerW = platform::readFloat(fields, "xCornerW", xCornerW);
    // Negated so that NaN, which fails every comparison, is refused as well.
    if (!(xCornerW > 0))
        throw std::runtime_error("field \"xCornerW\" must be positive");
}

}  // namespace shell
