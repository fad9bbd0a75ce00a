#pragma once

#include "platform/component.hpp"

namespace shell {

/// The room selection screen's controller, in the scene "room_select".
class RoomSelect : public platform::Behaviour {
  public:
    /// Cold-start guard: a room selection entered before the splash has run sends the run to the splash.
    static inline bool bSplash = false;

    void awake() override;
};

}  // namespace shell
