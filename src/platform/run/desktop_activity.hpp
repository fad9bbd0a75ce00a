#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/os/activity.hpp"

namespace platform {

class Engine;

/// The native side on a desktop (--native desktop): answers as the native plug-in would. It reports
/// itself ready at start; an advert action ends ("AdDidWait") half a second of game time after it was
/// started; the banner is a strip along the bottom of the screen while shown; the server time is the
/// game's clock; sharing opens the picture with the desktop's opener; there are no adverts to be ready
/// and no remote values. The advert action "Exit" (the main menu's exit badge) ends the game once its
/// advert step is over, as the plug-in's exit prompt does when the player confirms. Methods the plug-in does not have, or called with another number of arguments,
/// fail as they would on the device.
class DesktopActivity : public Activity {
  public:
    /// Delay, in game seconds, from an advert action to its "AdDidWait".
    static constexpr double kAdvertSeconds = 0.5;
    /// The advert action after which the game is closed.
    static constexpr const char* kExitAction = "Exit";

    /// `opener` is the program that opens a shared picture, found on PATH and given the picture's path as
    /// its one argument; an empty `opener` (a run without a window) logs the picture instead. Installs a
    /// frame hook and an overlay on `engine`, which must outlive this object.
    explicit DesktopActivity(Engine& engine, std::string opener = "xdg-open");
    ~DesktopActivity() override;

    void call(const std::string& method, const std::vector<std::string>& args) override;
    bool bannerShown() const;

  private:
    struct State;
    void share(const std::string& path);

    Engine* engine_;
    std::shared_ptr<State> state_;  // shared with the hooks, which outlive this object in the engine
};

}  // namespace platform
