// The parts every engine starts with, gathered here at the layer's top because some (the UI toolkit) live in
// folders above the scene, which the engine's own folder may not include.
#include "platform/scene/audio_source.hpp"
#include "platform/scene/camera.hpp"
#include "platform/scene/collider.hpp"
#include "platform/scene/engine.hpp"
#include "platform/scene/sprite_renderer.hpp"
#include "platform/ui/ui_components.hpp"

namespace platform {

void Engine::addStandardParts() {
    components_.add<Camera>("Camera");
    components_.add<SpriteRenderer>("SpriteRenderer");
    components_.add<BoxCollider2D>("BoxCollider2D");
    components_.add<CircleCollider2D>("CircleCollider2D");
    components_.add<AudioSource>("AudioSource");
    ui::registerComponents(*this);
}

}  // namespace platform
