#include "services/parental_gate.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "platform/os/log.hpp"
#include "platform/scene/engine.hpp"
#include "platform/scene/scene_loader.hpp"
#include "platform/ui/animator.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text_widget.hpp"
#include "platform/ui/widget_group.hpp"
#include "services/audio_system.hpp"
#include "services/gate_texts.hpp"
#include "services/run_state.hpp"

namespace services {

namespace {

constexpr std::string_view kRequiredBy = "ParentalGate";

// The veil fades while the card on it pops up: the veil keeps covering the whole screen meanwhile, so no
// press reaches what is under it.
void setShowMenu(const platform::ComponentHandle<platform::ui::RectTransform>& panel, bool shown) {
    auto set = [shown](platform::GameObject& o) {
        if (auto* animator = o.getComponent<platform::ui::Animator>();
            animator && animator->hasParameter("bShowMenu"))
            animator->setBool("bShowMenu", shown);
    };
    set(*panel.object().get());
    for (platform::GameObject* child : panel.object()->children()) set(*child);
}

// The keys' inert look while they wait.
constexpr float kWaitingKeysAlpha = 0.4f;

}  // namespace

ParentalGate* ParentalGate::of(platform::World& world) {
    platform::GameObject* o = world.find("ParentalGate");
    return o ? o->getComponent<ParentalGate>() : nullptr;
}

void ParentalGate::before(platform::World& world, std::function<void()> passed) {
    if (ParentalGate* gate = of(world))
        gate->Ask(std::move(passed));
    else
        platform::Log::info("No grown-up's check in this scene: nothing is opened");
}

bool ParentalGate::closeOnBack(platform::World& world) {
    ParentalGate* gate = of(world);
    if (!gate || !gate->bMenuParentalGate)
        return false;
    gate->btnGateCloseClick();
    return true;
}

void ParentalGate::resetRun() {
    question = {};
    retryAt = 0;
    generator_.reset();
}

std::mt19937& ParentalGate::random(platform::Engine& engine) {
    // Seeded once a run from the game's clock: another run asks other questions, and a run with a set
    // clock (a test) asks the same ones each time.
    if (!generator_) {
        const platform::LocalDateTime now = engine.clock().now(engine.time().time());
        // Milliseconds since 1970 of the local time, in 64 bits (a long is 32 on some phones).
        const std::int64_t minutes = (std::int64_t{now.daysSinceEpoch()} * 24 + now.hour) * 60 + now.minute;
        const std::int64_t ms = minutes * 60000 + now.second * 1000 + now.millisecond;
        generator_.emplace(static_cast<std::uint32_t>(ms));
    }
    return *generator_;
}

void ParentalGate::awake() {
    for (int digit = 0; digit <= 9; ++digit)
        bind("btnGateKey" + std::to_string(digit) + "Click", [this, digit] { btnGateKeyClick(digit); });
    bind("btnGateKeyEraseClick", [this] { btnGateKeyEraseClick(); });
    bind("btnGateCloseClick", [this] { btnGateCloseClick(); });
}

void ParentalGate::start() {
    platform::World& world = gameObject().world();
    MenuParentalGate = world.require<platform::ui::RectTransform>("MenuParentalGate", kRequiredBy);
    txtGateQuestion = world.require<platform::ui::TextWidget>("txtGateQuestion", kRequiredBy);
    txtGateEntry = world.require<platform::ui::TextWidget>("txtGateEntry", kRequiredBy);
    GateKeys = world.require<platform::ui::WidgetGroup>("GateKeys", kRequiredBy);
    MenuParentalGate->anchoredPosition = hidePos;
    if (platform::GameObject* o = world.find("AUDIO"))
        audio = o->getHandle<AudioSystem>();
}

void ParentalGate::onDestroy() {
    // A scene left with the check up must not leave the sprite buttons of the next one dead.
    RunState::bEnabled.release(kGateOwner);
}

void ParentalGate::Ask(std::function<void()> passed) {
    passed_ = std::move(passed);
    if (bMenuParentalGate)
        return;
    bMenuParentalGate = true;
    typed_.clear();
    showEntry();
    if (waiting()) {
        // Closing and opening again does not cut the wait short.
        showKeys(false);
        if (!countingDown_)
            startRoutine(RetryCountdown());
    } else {
        newQuestion();
    }
    RunState::bEnabled.take(kGateOwner);
    MenuParentalGate->anchoredPosition = {0, 0};
    setShowMenu(MenuParentalGate, true);
}

bool ParentalGate::waiting() const {
    // A wait set by an earlier engine of the process (its clock begun again) would otherwise hold longer.
    const double left = retryAt - engine().time().time();
    return left > 0 && left <= kRetrySeconds;
}

void ParentalGate::newQuestion() {
    question = nextGateQuestion(random(engine()), question);
    txtGateQuestion->setText(question.text(engine().language()));
    showKeys(true);
}

void ParentalGate::showEntry() {
    std::string shown;
    for (std::size_t i = 0; i < GateQuestion::kDigits; ++i) {
        if (i > 0)
            shown += ' ';
        shown += i < typed_.size() ? std::string(1, typed_[i]) : gate_texts::kEmptyDigit;
    }
    txtGateEntry->setText(shown);
}

void ParentalGate::showKeys(bool live) {
    GateKeys->interactable = live;
    GateKeys->alpha = live ? 1 : kWaitingKeysAlpha;
}

void ParentalGate::btnGateKeyClick(int digit) {
    // Keys still take presses while the panel fades, and the wait holds them: those type nothing.
    if (!bMenuParentalGate || waiting() || digit < 0 || digit > 9)
        return;
    playClick();
    typed_ += static_cast<char>('0' + digit);
    showEntry();
    if (typed_.size() < GateQuestion::kDigits)
        return;
    if (question.answeredBy(typed_)) {
        auto passed = std::move(passed_);
        close();
        if (passed)
            passed();
        return;
    }
    typed_.clear();
    showEntry();
    retryAt = engine().time().time() + kRetrySeconds;
    showKeys(false);
    if (!countingDown_)
        startRoutine(RetryCountdown());
}

void ParentalGate::btnGateKeyEraseClick() {
    if (!bMenuParentalGate || waiting() || typed_.empty())
        return;
    playClick();
    typed_.pop_back();
    showEntry();
}

void ParentalGate::btnGateCloseClick() {
    playClick();
    close();
}

void ParentalGate::close() {
    passed_ = nullptr;
    if (!bMenuParentalGate)
        return;
    bMenuParentalGate = false;
    setShowMenu(MenuParentalGate, false);
    startRoutine(HideGate());
}

platform::Routine ParentalGate::HideGate() {
    co_await platform::WaitSeconds{kHideSeconds};
    // Asked again while it faded: it stays.
    if (bMenuParentalGate)
        co_return;
    MenuParentalGate->anchoredPosition = hidePos;
    RunState::bEnabled.release(kGateOwner);
}

platform::Routine ParentalGate::RetryCountdown() {
    countingDown_ = true;
    while (bMenuParentalGate && waiting()) {
        const double left = retryAt - engine().time().time();
        const int seconds = static_cast<int>(std::ceil(left));
        txtGateQuestion->setText(
            engine().language().text(gate_texts::kWait, {{"seconds", std::to_string(seconds)}}));
        // To the next whole second left, or to the end of the wait.
        co_await platform::WaitSeconds{std::max(left - (seconds - 1), 0.0)};
    }
    countingDown_ = false;
    if (bMenuParentalGate)
        newQuestion();
}

void ParentalGate::playClick() {
    if (audio)
        audio->PlayBtnClick();
}

}  // namespace services
