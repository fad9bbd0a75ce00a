#pragma once

#include <array>
#include <functional>
#include <optional>
#include <random>

#include "platform/component.hpp"
#include "platform/math.hpp"
#include "platform/object_handle.hpp"
#include "platform/routine.hpp"
#include "services/gate_question.hpp"

namespace platform {
class World;
}

namespace platform::ui {
class RectTransform;
class TextWidget;
}  // namespace platform::ui

namespace services {

class AudioSystem;

/// A grown-up's check before anything leaves the game (a web page, the store, a new e-mail, another app
/// for a picture): a panel that asks in words for a number among three shown in digits, and lets the
/// step go ahead only on the right answer. A wrong answer, the close button or the back key (through
/// the screen's back-key step, first of its panels) close it with nothing done. While it is up it holds
/// the sprite buttons' click gate, and it covers the screen so no other widget takes a press. Each
/// check asks another number, its answer never where the last one was.
///
/// On the object "ParentalGate" of each scene that can open something outside the game (the template
/// "panels/ParentalGate"), over every other canvas. Shown and hidden as the other panels are: moved to
/// (0, 0) with "bShowMenu" true, and 0.5 s after "bShowMenu" goes false moved to hidePos. Main thread
/// only.
class ParentalGate : public platform::Behaviour {
  public:
    /// The name under which the check holds the click gate.
    static constexpr const char* kGateOwner = "ParentalGate";
    static constexpr double kHideSeconds = 0.5;

    /// The last question asked in this run, so the next one differs from it whatever the scene.
    static inline GateQuestion question;
    /// A new run asks afresh: no last question, and the questions seeded again from its clock.
    static void resetRun();

    platform::ComponentHandle<platform::ui::RectTransform> MenuParentalGate;
    platform::ComponentHandle<platform::ui::TextWidget> txtGateQuestion;
    std::array<platform::ComponentHandle<platform::ui::TextWidget>, 3> txtGateAnswer;
    platform::ComponentHandle<AudioSystem> audio;
    platform::Vec2 hidePos{10000, 10000};
    /// Up: asked, and neither answered nor closed yet.
    bool bMenuParentalGate = false;

    /// The scene's check, or nullptr.
    static ParentalGate* of(platform::World& world);
    /// Asks the scene's check before `passed` runs. A scene without one lets nothing leave the game: the
    /// step is dropped and logged.
    static void before(platform::World& world, std::function<void()> passed);

    /// Shows a new question; `passed` runs on the right answer only. Asked again while up, the new step
    /// replaces the old one and the question stays.
    void Ask(std::function<void()> passed);
    /// The answer buttons, left to right.
    void btnGateAnswer1Click();
    void btnGateAnswer2Click();
    void btnGateAnswer3Click();
    /// The close button and the back key: nothing is done.
    void btnGateCloseClick();

    void awake() override;
    /// Finds the panel, the question and the three answer texts; throws platform::SceneError when one is
    /// missing.
    void start() override;
    void onDestroy() override;

  private:
    void answer(int place);
    void close();
    void playClick();
    platform::Routine HideGate();

    std::function<void()> passed_;
    static std::mt19937& random(platform::Engine& engine);
    static inline std::optional<std::mt19937> generator_;
};

}  // namespace services
