#pragma once

#include <string>

namespace platform {

/// The linker's build id of the game's own code (the executable, or the library the app loads), in hex:
/// it changes with every build that changes the code. Empty when the build carries none.
const std::string& buildId();

}  // namespace platform
