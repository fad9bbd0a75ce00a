/*
 * Advances a sprite's rotation by a rate times the frame's duration, so its speed does not depend
 * on the frame rate.
 */
#include "shell/loading_spinner.hpp"

#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/scene/engine.hpp"
#include "platform/scene/json_fields.hpp"
#include "platform/scene/sprite_renderer.hpp"

namespace shell {

void LoadingSpinner::update() {
    auto* sprite = gameObject().getComponent<platform::SpriteRenderer>();
    if (!sprite)
        return;
    const float turned = sprite->rotation + degreesPerSecond * engine().time().deltaTime();
    // The remainder keeps its sign: -350 turned by another -20 gives -370, stored as -10.
    sprite->rotation = std::fmod(turned, 360.0f);
}

void LoadingSpinner::configure(const nlohmann::json& fields) {
    degreesPerSecond = platform::readFloat(fields, "degreesPerSecond", degreesPerSecond);
}

}  // namespace shell
