#pragma once

#include <optional>
#include <string>

#include "services/run_state.hpp"

namespace platform {
class Engine;
}

namespace game {

/// The house's rooms are 1 to kRooms: what --room accepts.
inline constexpr int kRooms = services::RunState::kRooms;

/// What the command line asks of the first scene.
struct StartOptions {
    /// Start here instead of the splash screen, as if the splash had already run.
    std::optional<std::string> scene;
    /// The selected room, for a start in the room scene.
    std::optional<int> room;
};

/// Starts a run on `engine`, before any scene is built: the run-wide state back at its first values (a
/// process may run the game more than once), and the game's behaviours registered.
void registerGame(platform::Engine& engine);

/// Prepares the run for its first scene and returns that scene's name.
std::string prepareFirstScene(platform::Engine& engine, const StartOptions& options);

}  // namespace game
