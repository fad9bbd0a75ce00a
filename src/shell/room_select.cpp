#include "shell/room_select.hpp"

#include "platform/engine.hpp"

namespace shell {

void RoomSelect::awake() {
    if (!bSplash) {
        bSplash = true;
        gameObject().world().loadScene("splashScreen");
    }
}

}  // namespace shell
