/*
 * Two debug actions, bound by name in the constructor, that overwrite or wipe the stored daily
 * reward state.
 */
#include "rewards/help_test.hpp"

#include "platform/os/log.hpp"
#include "platform/scene/engine.hpp"
#include "rewards/reward_field.hpp"
#include "rewards/reward_record.hpp"

namespace rewards {

namespace {
// One past kLastStep (6): on a later day DailyRewards::check() raises it to 8 and grants nothing.
constexpr int kFinishedStep = 7;
}

HelpTest::HelpTest() {
    bind("DailyRewardAllFinished", [this] { DailyRewardAllFinished(); });
    bind("DeleteAllPrefs", [this] { DeleteAllPrefs(); });
}

void HelpTest::DailyRewardAllFinished() {
    platform::Log::info("!!! DailyRewardsAll !!!");
    const std::string field = RewardField::text(engine().now().date(), kFinishedStep);
    RewardRecord::write(engine().prefs(), field + field);
}

void HelpTest::DeleteAllPrefs() {
    engine().prefs().deleteAll();
    engine().prefs().save();
}

}  // namespace rewards
