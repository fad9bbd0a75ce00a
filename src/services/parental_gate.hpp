#pragma once

#include <functional>
#include <optional>
#include <random>
#include <string>

#include "platform/math/math.hpp"
#include "platform/scene/component.hpp"
#include "platform/scene/object_handle.hpp"
#include "platform/scene/routine.hpp"
#include "services/gate_question.hpp"

namespace platform {
class World;
}

namespace platform::ui {
class RectTransform;
class TextWidget;
class WidgetGroup;
}  // namespace platform::ui

namespace services {

class AudioSystem;

/// A grown-up's check before anything leaves the game (a web page, the store, a new e-mail, another app
/// for a picture): a panel that asks for a number in words, to be typed on a keypad of large keys; the
/// step goes ahead when the second digit makes the number. A wrong number clears what was typed and
/// holds the keys for kRetrySeconds, for this check and any other of the run, before a new question;
/// so a child tapping at random passes about once in a hundred tries, slowly. The close button or the
/// back key (through the screen's back-key step, first of its panels) close it with nothing done. While
/// it is up it holds the sprite buttons' click gate, and it covers the screen so no other widget takes a
/// press.
///
/// On the object "ParentalGate" of each scene that can open something outside the game (the template
/// "panels/ParentalGate"), over every other canvas. Shown by moving it to (0, 0) with "bShowMenu" true;
/// closed by "bShowMenu" false, and moved to hidePos with the click gate let go when its fade ends, so
/// the screen looks ready exactly when it is. Main thread only.
class ParentalGate : public platform::Behaviour {
  public:
    /// The name under which the check holds the click gate.
    static constexpr const char* kGateOwner = "ParentalGate";
    /// As long as the veil's fade in the template.
    static constexpr double kHideSeconds = 0.3;
    /// How long the keys wait after a wrong number.
    static constexpr double kRetrySeconds = 3;

    /// The last question asked in this run, so the next one differs from it whatever the scene.
    static inline GateQuestion question;
    /// The game time until which the keys wait after a wrong number, in every scene of the run.
    static inline double retryAt = 0;
    /// A new run asks afresh: no last question, no wait, and the questions seeded again from its clock.
    static void resetRun();

    platform::ComponentHandle<platform::ui::RectTransform> MenuParentalGate;
    platform::ComponentHandle<platform::ui::TextWidget> txtGateQuestion;
    /// The digits typed so far.
    platform::ComponentHandle<platform::ui::TextWidget> txtGateEntry;
    /// The keypad, dimmed and inert while the keys wait.
    platform::ComponentHandle<platform::ui::WidgetGroup> GateKeys;
    platform::ComponentHandle<AudioSystem> audio;
    platform::Vec2 hidePos{10000, 10000};
    /// Up: asked, and neither answered nor closed yet.
    bool bMenuParentalGate = false;

    /// The scene's check, or nullptr.
    static ParentalGate* of(platform::World& world);
    /// Asks the scene's check before `passed` runs. A scene without one lets nothing leave the game: the
    /// step is dropped and logged.
    static void before(platform::World& world, std::function<void()> passed);
    /// The back key's first step on every screen: the check is drawn over all the screen's panels, so
    /// while it is up the key closes it (as its close button does) and nothing else. False when the scene
    /// has no check up.
    static bool closeOnBack(platform::World& world);

    /// Shows a new question (or, while the keys wait, the wait); `passed` runs on the right number only.
    /// Asked again while up, the new step replaces the old one and the question stays.
    void Ask(std::function<void()> passed);
    /// The keys "btnGateKey0" to "btnGateKey9".
    void btnGateKeyClick(int digit);
    /// "btnGateKeyErase": takes back the last digit typed.
    void btnGateKeyEraseClick();
    /// The close button and the back key: nothing is done.
    void btnGateCloseClick();
    /// The keys wait after a wrong number.
    bool waiting() const;

    void awake() override;
    /// Finds the panel, the question, the entry and the keypad; throws platform::SceneError when one is
    /// missing.
    void start() override;
    void onDestroy() override;

  private:
    void newQuestion();
    void showEntry();
    void showKeys(bool live);
    void close();
    void playClick();
    platform::Routine HideGate();
    /// Shows the seconds left while the keys wait, then asks a new question.
    platform::Routine RetryCountdown();

    std::function<void()> passed_;
    std::string typed_;
    bool countingDown_ = false;
    static std::mt19937& random(platform::Engine& engine);
    static inline std::optional<std::mt19937> generator_;
};

}  // namespace services
