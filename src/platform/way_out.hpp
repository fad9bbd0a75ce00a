#pragma once

#include <string>
#include <vector>

namespace platform {

class Engine;

/// The way out of the process, whatever ends it (the window closed, a signal, the end of a script): the
/// game is told it goes to the background, as Android does before it stops an app, which saves the open
/// room; then the preferences are saved, and only then does the sound device close, behind the caller.
/// Each step runs even when one before it failed (logged). The saves that failed, by name.
std::vector<std::string> leaveGame(Engine& engine);

}  // namespace platform
