#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace services {

/// The gate of the sprite buttons, held by the panels that are open. Each panel takes it under its own
/// owner name when it opens and releases that name when it is gone; the gate is open only while nobody
/// holds it. So a panel finishing its close can never reopen the gate under another panel that is still
/// up, whatever order their routines end in.
///
///     RunState::bEnabled.take("ParentalGate");     // the panel is up: sprite buttons are dead
///     RunState::bEnabled.release("ParentalGate");  // it is gone: open again if nobody else holds it
///     if (!RunState::bEnabled) return;             // a handler's check
///
/// Taking twice under one owner is one hold; releasing an owner that holds nothing does nothing. Every
/// scene with sprite buttons begins with the gate open (`reset`, from `BtnClick::awake`). Main thread only.
class ClickGate {
  public:
    void take(std::string_view owner);
    void release(std::string_view owner);
    bool isOpen() const { return owners_.empty(); }
    explicit operator bool() const { return isOpen(); }
    bool heldBy(std::string_view owner) const;
    /// Drops every hold: a new scene's panels start closed.
    void reset() { owners_.clear(); }

  private:
    std::vector<std::string> owners_;
};

}  // namespace services
