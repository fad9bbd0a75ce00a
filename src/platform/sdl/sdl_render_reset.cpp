// What the SDL back end does when the graphics device or its render targets were reset, as SDL's Android
// README asks: on Android the GL context is taken back when the app goes to the background and made
// again when it returns, and with it go the textures (device) or what was drawn into them (targets).
#include "platform/os/log.hpp"
#include "platform/sdl/sdl_app.hpp"
#include "platform/sdl/sdl_renderer.hpp"

namespace platform::sdl {

void SdlRenderer::forgetTextures() {
    for (const auto& [key, cached] : textures_) destroy(cached.texture);
    textures_.clear();
    uses_.clear();
    for (const auto& [key, texture] : prepared_) destroy(texture);
    prepared_.clear();
}

void SdlApp::afterRenderReset(bool deviceLost) {
    Log::info(deviceLost ? "The graphics device was reset: textures are made again"
                         : "The render targets were reset: the screen is drawn again");
    // The cached textures are sprites' pixels, not drawn into, so only a lost device takes them.
    if (deviceLost)
        renderer_->forgetTextures();
    // The next frame is drawn whole, though it may show nothing new.
    if (engine_)
        engine_->redraw();
}

}  // namespace platform::sdl
