#include "game.hpp"

#include "platform/engine.hpp"

namespace game {

namespace {
constexpr const char* kFirstScene = "splashScreen";
}  // namespace

void registerGame(platform::Engine&) {}

std::string prepareFirstScene(platform::Engine&, const StartOptions& options) {
    return options.scene.value_or(kFirstScene);
}

}  // namespace game
