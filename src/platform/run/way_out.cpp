#include "platform/run/way_out.hpp"

#include <exception>

#include "platform/os/log.hpp"
#include "platform/render/renderer.hpp"
#include "platform/scene/engine.hpp"

namespace platform {

namespace {
// `saving`, when the step saves something: what the status line names when the step fails.
template <typename Action>
void step(Engine& engine, const char* what, const Action& action, const char* saving = nullptr) {
    try {
        action();
    } catch (const std::exception& e) {
        Log::info(std::string("On the way out, cannot ") + what + ": " + e.what());
        if (saving)
            engine.saveFailed(saving);
    }
}
}  // namespace

std::vector<std::string> leaveGame(Engine& engine) {
    engine.takeFailedSaves();
    // Rasters still to be kept on disk are not waited for: they go on being written while the saves
    // below run and the sound device closes, and what is left when the renderer goes is dropped.
    engine.renderer().stopBackgroundWork();
    // Sound stops now, and the device closes while the rest is put away. Asking cannot fail (the device
    // has its closing thread from the start), so the saves that follow never depend on it.
    step(engine, "close the sound", [&] { engine.audio().closeInBackground(); });
    step(
        engine, "save the room", [&] { engine.applicationPause(true); }, "the room");
    step(
        engine, "save the preferences",
        [&] {
            if (!engine.prefs().save())
                engine.saveFailed("the preferences");
        },
        "the preferences");
    // The sound device is still closing: the rasters left take more threads meanwhile.
    engine.renderer().backgroundWorkAlone();
    return engine.takeFailedSaves();
}

}  // namespace platform
