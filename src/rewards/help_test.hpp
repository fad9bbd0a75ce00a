#pragma once

#include "platform/scene/component.hpp"

namespace rewards {

/// Debug aids for the daily reward, reached by name only (the input script's `call`); no screen of the
/// game shows them. Main thread only.
class HelpTest : public platform::Behaviour {
  public:
    HelpTest();

    /// Marks the series as finished: the field for today with step 7, twice, and saves the store.
    void DailyRewardAllFinished();
    /// Deletes every preference entry, the record "data" with them, and saves the store.
    void DeleteAllPrefs();
};

}  // namespace rewards
