#pragma once

#include <cstdint>

#include "services/click_gate.hpp"

namespace services {

/// The screens' cold-start guards (RunState::bSplash).
struct SplashGuards {
    bool GlavniMeni = false;
    bool RoomSelect = false;
    bool Interfejs = false;
};

/// What the run keeps across scene loads, read and written by the screens that share it. It lives here,
/// below every screen, so that a screen reads another's state without including it. Main thread only.
struct RunState {
    /// The house's rooms are 1 to kRooms.
    static constexpr int kRooms = 4;
    /// The room being edited, 1 to kRooms; 0 while none is open. Set by the room selection screen.
    static inline int SelectedRoom = 0;
    /// The current reward step: 1 when the process starts, 1 to 6 during the series, 7 once it is over.
    /// The daily reward sets it; the catalogue's reward lock reads it.
    static inline int nagrada = 1;
    /// Number in the next placed item's name; shared by every room of the run, never reset.
    static inline std::int32_t IDcounter = 0;
    /// Cold-start guards, one a screen: a screen entered before the splash has run sends the run to the
    /// splash. The splash (or a start in another scene) sets them all.
    static inline SplashGuards bSplash;
    /// The sprite buttons' gate: while a panel holds it no press is tracked and no click is raised. Each
    /// open panel holds it under its own name; every BtnClick that starts opens it.
    static inline ClickGate bEnabled;

    /// Everything above back at its first value, for a run that starts in a process an earlier run has
    /// used (SDL on Android may call the game's main again).
    static void resetRun() {
        SelectedRoom = 0;
        nagrada = 1;
        IDcounter = 0;
        bSplash = {};
        bEnabled.reset();
    }
};

}  // namespace services
