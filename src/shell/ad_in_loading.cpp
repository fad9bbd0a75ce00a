/*
 * Waits one second after the loading scene starts, then asks the service bridge, if there is one,
 * for its loading advert.
 */
#include "shell/ad_in_loading.hpp"

#include "platform/scene/engine.hpp"
#include "services/morvane_cms.hpp"

namespace shell {

void AdInLoading::start() {
    startRoutine(SimulateWaiting(1.0));
}

platform::Routine AdInLoading::SimulateWaiting(double s) {
    co_await platform::WaitSeconds{s};
    if (auto* cms = services::MorvaneCMS::Instance(engine()))
        cms->ShowAdInLoading();
}

}  // namespace shell
