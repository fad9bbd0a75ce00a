#pragma once

namespace rewards {

// The daily reward controller lands here; for now only its reward step, which the catalogue's reward lock
// reads.
class DailyRewards {
  public:
    /// The current reward step: 1 when the process starts, 1 to 6 during the series, 7 once it is over.
    /// Kept for the whole run; main thread only.
    static inline int nagrada = 1;
};

}  // namespace rewards
