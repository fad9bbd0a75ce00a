#pragma once

#include "platform/scene/component.hpp"

namespace shell {

/// The loading scene's controller: gives the screen a second to show, then hands over to the service
/// bridge, which starts the advert action and enters the stored scene when the native side is done.
class AdInLoading : public platform::Behaviour {
  public:
    void start() override;

  private:
    platform::Routine SimulateWaiting(double s);
};

}  // namespace shell
