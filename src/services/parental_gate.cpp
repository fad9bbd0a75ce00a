#include "services/parental_gate.hpp"

#include <cstdint>
#include <string>

#include "platform/engine.hpp"
#include "platform/log.hpp"
#include "platform/scene_loader.hpp"
#include "platform/ui/animator.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text_widget.hpp"
#include "services/audio_system.hpp"
#include "services/run_state.hpp"

namespace services {

namespace {

template <class T>
platform::ComponentHandle<T> require(platform::World& world, const std::string& name) {
    platform::GameObject* o = world.find(name);
    if (!o || !o->getComponent<T>())
        throw platform::SceneError("ParentalGate needs the object \"" + name + "\"");
    return o->getHandle<T>();
}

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

void ParentalGate::resetRun() {
    question = {};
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
    bind("btnGateAnswer1Click", [this] { btnGateAnswer1Click(); });
    bind("btnGateAnswer2Click", [this] { btnGateAnswer2Click(); });
    bind("btnGateAnswer3Click", [this] { btnGateAnswer3Click(); });
    bind("btnGateCloseClick", [this] { btnGateCloseClick(); });
}

void ParentalGate::start() {
    platform::World& world = gameObject().world();
    MenuParentalGate = require<platform::ui::RectTransform>(world, "MenuParentalGate");
    txtGateQuestion = require<platform::ui::TextWidget>(world, "txtGateQuestion");
    for (std::size_t i = 0; i < txtGateAnswer.size(); ++i)
        txtGateAnswer[i] = require<platform::ui::TextWidget>(world, "txtGateAnswer" + std::to_string(i + 1));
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
    question = nextGateQuestion(random(engine()), question);
    txtGateQuestion->setText(question.text());
    for (std::size_t i = 0; i < txtGateAnswer.size(); ++i)
        txtGateAnswer[i]->setText(std::to_string(question.answers[i]));
    bMenuParentalGate = true;
    RunState::bEnabled.take(kGateOwner);
    MenuParentalGate->anchoredPosition = {0, 0};
    setShowMenu(MenuParentalGate, true);
}

void ParentalGate::btnGateAnswer1Click() {
    answer(0);
}

void ParentalGate::btnGateAnswer2Click() {
    answer(1);
}

void ParentalGate::btnGateAnswer3Click() {
    answer(2);
}

void ParentalGate::btnGateCloseClick() {
    playClick();
    close();
}

void ParentalGate::answer(int place) {
    // The buttons still take presses while the panel slides away: those answer nothing.
    if (!bMenuParentalGate)
        return;
    playClick();
    auto passed = std::move(passed_);
    close();
    if (place == question.right && passed)
        passed();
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
    // Asked again while it slid away: it stays.
    if (bMenuParentalGate)
        co_return;
    MenuParentalGate->anchoredPosition = hidePos;
    RunState::bEnabled.release(kGateOwner);
}

void ParentalGate::playClick() {
    if (audio)
        audio->PlayBtnClick();
}

}  // namespace services
