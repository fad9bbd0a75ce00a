#include "rewards/daily_rewards.hpp"

#include <chrono>
#include <cstdio>

#include "catalogue/menu_items.hpp"
#include "platform/images/sprite.hpp"
#include "platform/os/log.hpp"
#include "platform/scene/engine.hpp"
#include "platform/scene/game_object.hpp"
#include "platform/ui/image_widget.hpp"
#include "rewards/crypto.hpp"
#include "rewards/reward_field.hpp"
#include "rewards/reward_record.hpp"
#include "services/run_state.hpp"
#include "shell/glavni_meni.hpp"

namespace rewards {

namespace {
constexpr const char* kSheet = "Daily/daily_reward";
// The loop in setPictures starts here, so step 1 changes no picture.
constexpr int kFirstPicture = 2;

// The device culture's short date, as the debug line shows it.
std::string shortDate(std::chrono::year_month_day d) {
    char buf[32];
    // Month first and zero-padded: 5 March 2024 prints as 03/05/2024.
    std::snprintf(buf, sizeof buf, "%02u/%02u/%04d", static_cast<unsigned>(d.month()),
                  static_cast<unsigned>(d.day()), static_cast<int>(d.year()));
    return buf;
}

void refuse(const std::exception& e) {
    // The record stays as it was: nothing is written, no panel is shown.
    platform::Log::info(std::string("DailyRewards: record \"") + RewardRecord::kKey +
                        "\" refused: " + e.what());
}
}  // namespace

DailyRewards::DailyRewards() {
    bind("Test", [this] { Test(); });
}

void DailyRewards::start() {
    check();
}

void DailyRewards::check() {
    try {
        data = RewardRecord::read(engine().prefs());
        if (!RewardField::in(data)) {
            Nagrada();
            return;
        }
        std::string dateAndStep;
        const RewardField field = RewardField::parse(data, &dateAndStep);
        platform::Log::info(dateAndStep);
        data = field.rest;
        services::RunState::nagrada = field.step;
        // A catalogue built before this read (a run started in a room) follows the stored step too.
        catalogue::MenuItems::ReturnDollImage();
        // One step per start on a later day, however many days have passed. Today as the field would hold
        // it: past the last day it can hold, every day is that day, and only the first of them is later.
        if (RewardField::held(engine().now().date()) > field.date) {
            ++services::RunState::nagrada;
            if (services::RunState::nagrada <= kLastStep)
                Nagrada();
        }
    } catch (const CryptoError& e) {
        refuse(e);
    } catch (const RecordError& e) {
        refuse(e);
    }
}

void DailyRewards::Nagrada() {
    data = RewardField::text(engine().now().date(), services::RunState::nagrada) + data;
    RewardRecord::write(engine().prefs(), data);
    setPictures();
    catalogue::MenuItems::ReturnDollImage();
    if (auto* menu = gameObject().getComponent<shell::GlavniMeni>())
        menu->showDailyRewards();
}

void DailyRewards::setPictures() {
    const auto sheet = engine().resources().load<platform::SpriteSheet>(kSheet);
    for (int i = kFirstPicture; i <= kLastStep; ++i) {
        const std::string number = std::to_string(i);
        const std::string name = std::string("imgNewDoll") + number;
        platform::GameObject* o = gameObject().world().find(name);
        auto* image = o ? o->getComponent<platform::ui::ImageWidget>() : nullptr;
        if (!image) {
            platform::Log::info("DailyRewards: no picture " + name);
            continue;
        }
        const std::string wanted = std::string(i <= services::RunState::nagrada ? "A" : "D") + number;
        // Every sprite of that name in turn: the last in sheet order stays.
        for (const auto& entry : sheet->sprites)
            if (entry.name == wanted)
                image->sprite = entry.sprite;
    }
}

void DailyRewards::Test() {
    try {
        const std::string record = RewardRecord::read(engine().prefs());
        if (!RewardField::in(record))
            return;
        const RewardField field = RewardField::parse(record);
        data = field.rest;
        services::RunState::nagrada = field.step;
        const std::chrono::year_month_day d{std::chrono::sys_days(engine().now().date()) -
                                            std::chrono::days(services::RunState::nagrada)};
        if (!d.ok() || d.year() < std::chrono::year(1))
            throw RecordError("the step is too large to go back by");
        platform::Log::info("DAN" + shortDate(d));
        RewardRecord::write(engine().prefs(), RewardField::text(d, services::RunState::nagrada) + data);
    } catch (const CryptoError& e) {
        refuse(e);
    } catch (const RecordError& e) {
        refuse(e);
    }
}

}  // namespace rewards
