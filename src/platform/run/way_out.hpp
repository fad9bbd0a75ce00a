#pragma once

#include <string>
#include <vector>

namespace platform {

class Engine;

/// The way out of the process, whatever ends it (the window closed, a signal, the end of a script): the
/// work behind the frames stops (rasters not kept yet are made again on a later start), the sound device
/// is asked to close behind the caller (AudioDevice::closeInBackground, which cannot fail),
/// the game is told it goes to the background, as Android does before it stops an app, which saves the
/// open room, and the preferences are saved. Each step runs even when one before it failed (logged). The
/// saves that failed, by name.
std::vector<std::string> leaveGame(Engine& engine);

}  // namespace platform
