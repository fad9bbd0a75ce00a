#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/scene/component.hpp"
#include "platform/scene/object_handle.hpp"

namespace platform::ui {

/// Small tweens driven by named parameters, on widgets and world objects alike. A bool parameter plays
/// one sequence when it becomes true and another when it becomes false (a panel sliding in and out on
/// "bShowMenu", the pressed look on "bBtnDown"); a trigger plays its sequence once and resets ("tDelete",
/// the delete flash). A sequence is a list of steps played one after another, each tweening some
/// properties of the object (or of a child, "target") from their value when the step begins (or from
/// "from") to "to" over "duration" seconds of game time. A new sequence of a parameter replaces the
/// one it is still playing; a finished sequence leaves its end values and writes nothing more.
///
/// Properties: "anchoredPosition" [x, y] (RectTransform), "scale" [x, y] (local scale), "color"
/// (the widget's graphic or the SpriteRenderer), "alpha" (the WidgetGroup's opacity, else the colour's).
/// Eases: "linear", "in", "out", "inOut", "outBack". Scene data reaches the parameters through the
/// operations "setTrigger" and "toggleBool", whose argument is the parameter's name (a button's onClick).
///
/// Scene data: {"type": "Animator",
///   "bools": {"bShowMenu": {"initial": false,
///             "true": [{"duration": 0.3, "ease": "outBack", "scale": {"from": [0.5, 0.5], "to": [1, 1]}}],
///             "false": [{"duration": 0.3, "scale": [0.5, 0.5], "alpha": 0}]}},
///   "triggers": {"tDelete": [{"duration": 0.1, "color": "#ff4040"}, {"duration": 0.2, "color": "#ffffff"}]}}
class Animator : public Behaviour {
  public:
    enum class Property { anchoredPosition, scale, color, alpha };
    enum class Ease { linear, in, out, inOut, outBack };

    struct Value {
        float v[4] = {0, 0, 0, 0};
    };
    struct Track {
        Property property;
        std::optional<Value> from;
        Value to;
    };
    struct Step {
        float duration = 0;
        Ease ease = Ease::linear;
        std::string target;  // a child's name or path; empty: this object
        std::vector<Track> tracks;
    };
    using Sequence = std::vector<Step>;

    bool hasParameter(const std::string& name) const;
    /// Plays the bool's sequence for the new value when the value changes. An unknown name is logged.
    void setBool(const std::string& name, bool value);
    bool getBool(const std::string& name) const;
    /// Plays the trigger's sequence from its start. An unknown name is logged.
    void setTrigger(const std::string& name);
    /// Whether any sequence is still playing.
    bool isPlaying() const { return !playing_.empty(); }

    Animator();
    void update() override;
    void configure(const nlohmann::json& fields) override;

  private:
    struct BoolParameter {
        std::string name;
        bool value = false;
        Sequence onTrue, onFalse;
    };
    struct Trigger {
        std::string name;
        Sequence sequence;
    };
    struct Playing {
        std::string parameter;
        const Sequence* sequence;
        std::size_t step = 0;
        double stepStart = 0;
        ObjectHandle target;
        std::vector<Value> from;  // per track of the current step
    };

    void play(const std::string& parameter, const Sequence& sequence);
    // Starts the playing sequence's current step at `start`; false when the sequence has no steps left.
    bool beginStep(Playing& p, double start);
    // Applies the sequence at `now`, moving through finished steps; false once it has ended.
    bool advance(Playing& p, double now);
    double now() const;

    std::vector<BoolParameter> bools_;
    std::vector<Trigger> triggers_;
    std::vector<Playing> playing_;
};

}  // namespace platform::ui
