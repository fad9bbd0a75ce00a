/*
 * Animates position, scale, colour and alpha of scene objects through sequences of timed steps,
 * started by named bools and triggers. configure parses the sequences from JSON; setBool and
 * setTrigger pass one to play, which replaces whatever runs for the same parameter and applies the
 * first values. After that update calls advance for the running sequences, and advance calls
 * beginStep whenever a step ends. Steps are timed from their planned start rather than by counting
 * frames, so the frame rate does not change how long a sequence takes.
 */
#include "platform/ui/animator.hpp"

#include <algorithm>
#include <cmath>

#include "platform/os/log.hpp"
#include "platform/scene/engine.hpp"
#include "platform/scene/json_fields.hpp"
#include "platform/scene/sprite_renderer.hpp"
#include "platform/ui/graphic.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/widget_group.hpp"

namespace platform::ui {

namespace {
using Property = Animator::Property;
using Value = Animator::Value;

// Ties a property to its JSON field name and to the number of floats of a Value it uses.
struct PropertyInfo {
    Property property;
    const char* name;
    int count;
};
constexpr PropertyInfo kProperties[] = {{Property::anchoredPosition, "anchoredPosition", 2},
                                        {Property::scale, "scale", 2},
                                        {Property::color, "color", 4},
                                        {Property::alpha, "alpha", 1}};
// The order must match the values of Animator::Ease, because parseStep casts an index in this list
// to the enum.
constexpr const char* kEases[] = {"linear", "in", "out", "inOut", "outBack"};

int countOf(Property p) {
    for (const auto& info : kProperties)
        if (info.property == p)
            return info.count;
    return 0;
}

// Maps the elapsed share of a step, 0 to 1, to the share of the way travelled. The curves start at
// 0 and end at 1; inOut gives 0.125 at a quarter of the time and 0.875 at three quarters.
float eased(Animator::Ease ease, float t) {
    switch (ease) {
        case Animator::Ease::linear:
            return t;
        case Animator::Ease::in:
            return t * t;
        case Animator::Ease::out:
            return 1 - (1 - t) * (1 - t);
        case Animator::Ease::inOut:
            return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
        // Passes the target and comes back: at t 0.5 the result is already about 1.088.
        case Animator::Ease::outBack: {
            constexpr float c = 1.70158f;
            const float u = t - 1;
            return 1 + (c + 1) * u * u * u + c * u * u;
        }
    }
    return t;
}

// Points into the component, so write can change the colour in place. A Graphic wins over a
// SpriteRenderer; with neither the result is null, and read and write then leave the colour alone.
Color* colorOf(GameObject& o) {
    if (auto* g = o.getComponent<Graphic>())
        return &g->color;
    if (auto* s = o.getComponent<SpriteRenderer>())
        return &s->color;
    return nullptr;
}

std::optional<Value> read(Property p, GameObject& o) {
    switch (p) {
        case Property::anchoredPosition:
            if (auto* r = o.getComponent<RectTransform>())
                return Value{{r->anchoredPosition.x, r->anchoredPosition.y}};
            return std::nullopt;
        case Property::scale:
            return Value{{o.localScale.x, o.localScale.y}};
        case Property::color:
            if (Color* c = colorOf(o))
                return Value{{c->r, c->g, c->b, c->a}};
            return std::nullopt;
        // A WidgetGroup's alpha wins over the object's own colour. write must choose in the same
        // order, or an animation would start from a value other than the one it changes.
        case Property::alpha:
            if (auto* g = o.getComponent<WidgetGroup>())
                return Value{{g->alpha}};
            if (Color* c = colorOf(o))
                return Value{{c->a}};
            return std::nullopt;
    }
    return std::nullopt;
}

void write(Property p, GameObject& o, const Value& v) {
    switch (p) {
        case Property::anchoredPosition:
            if (auto* r = o.getComponent<RectTransform>())
                r->anchoredPosition = {v.v[0], v.v[1]};
            break;
        case Property::scale:
            // Only x and y are animated; z keeps its value.
            o.localScale.x = v.v[0];
            o.localScale.y = v.v[1];
            break;
        case Property::color:
            if (Color* c = colorOf(o))
                *c = {v.v[0], v.v[1], v.v[2], v.v[3]};
            break;
        case Property::alpha:
            if (auto* g = o.getComponent<WidgetGroup>())
                g->alpha = v.v[0];
            else if (Color* c = colorOf(o))
                c->a = v.v[0];
            break;
    }
}

Value readValue(Property p, const nlohmann::json& holder, const char* field) {
    switch (p) {
        case Property::anchoredPosition:
        case Property::scale: {
            const Vec2 v = readVec2(holder, field, {});
            return Value{{v.x, v.y}};
        }
        case Property::color: {
            const Color c = readColor(holder, field, {});
            return Value{{c.r, c.g, c.b, c.a}};
        }
        case Property::alpha:
            return Value{{readFloat(holder, field, 0)}};
    }
    return {};
}

Animator::Step parseStep(const nlohmann::json& j) {
    if (!j.is_object())
        throw std::runtime_error("a step must be an object");
    if (!j.contains("duration"))
        throw std::runtime_error("a step needs a \"duration\"");
    Animator::Step step;
    for (const auto& [key, value] : j.items()) {
        if (key == "duration") {
            step.duration = readFloat(j, "duration", 0);
            // The negated test also refuses NaN, which a plain duration < 0 would let through.
            if (!(step.duration >= 0))
                throw std::runtime_error("field \"duration\" must be 0 or more");
        } else if (key == "ease") {
            const std::string name = readString(j, "ease");
            const auto* it = std::find(std::begin(kEases), std::end(kEases), name);
            if (it == std::end(kEases))
                throw std::runtime_error("field \"ease\" must be linear, in, out, inOut or outBack");
            step.ease = static_cast<Animator::Ease>(it - std::begin(kEases));
        } else if (key == "target") {
            step.target = readString(j, "target");
        } else {
            const auto* info = std::find_if(std::begin(kProperties), std::end(kProperties),
                                            [&, k = key](const PropertyInfo& p) { return k == p.name; });
            if (info == std::end(kProperties))
                throw std::runtime_error(
                    "unknown field \"" + key +
                    "\" (a step has duration, ease, target, anchoredPosition, scale, color, alpha)");
            Animator::Track track{info->property, std::nullopt, {}};
            // A track has two forms: "alpha": {"from": 0, "to": 1} fixes both ends, while "alpha":
            // 1 gives only the end and leaves the start to beginStep.
            if (value.is_object()) {
                if (!value.contains("to"))
                    throw std::runtime_error("field \"" + key + "\" needs \"to\"");
                track.to = readValue(info->property, value, "to");
                if (value.contains("from"))
                    track.from = readValue(info->property, value, "from");
            } else {
                track.to = readValue(info->property, j, info->name);
            }
            step.tracks.push_back(track);
        }
    }
    return step;
}

// A lone step object counts as a sequence of one. An empty list is accepted and gives a sequence
// that ends as soon as it is played.
Animator::Sequence parseSequence(const nlohmann::json& j) {
    Animator::Sequence sequence;
    if (j.is_object()) {
        sequence.push_back(parseStep(j));
        return sequence;
    }
    if (!j.is_array())
        throw std::runtime_error("a sequence must be a step or a list of steps");
    for (std::size_t i = 0; i < j.size(); ++i) {
        try {
            sequence.push_back(parseStep(j[i]));
        } catch (const std::exception& e) {
            // Steps are counted from 1 in the message, so an error in j[0] is reported as step 1.
            throw std::runtime_error("step " + std::to_string(i + 1) + ": " + e.what());
        }
    }
    return sequence;
}
}  // namespace

Animator::Animator() {
    bind("setTrigger", [this](const std::string& name) { setTrigger(name); });
    // For an unknown name getBool answers false, and setBool then logs the missing parameter.
    bind("toggleBool", [this](const std::string& name) { setBool(name, !getBool(name)); });
}

bool Animator::hasParameter(const std::string& name) const {
    return std::any_of(bools_.begin(), bools_.end(),
                       [&](const BoolParameter& b) { return b.name == name; }) ||
           std::any_of(triggers_.begin(), triggers_.end(), [&](const Trigger& t) { return t.name == name; });
}

void Animator::setBool(const std::string& name, bool value) {
    auto it =
        std::find_if(bools_.begin(), bools_.end(), [&](const BoolParameter& b) { return b.name == name; });
    if (it == bools_.end()) {
        Log::info("Animator of " + gameObject().name() + " has no bool parameter " + name);
        return;
    }
    // Setting the value it already has plays nothing, so a caller may repeat the call every frame
    // without restarting the animation.
    if (it->value == value)
        return;
    it->value = value;
    play(name, value ? it->onTrue : it->onFalse);
}

bool Animator::getBool(const std::string& name) const {
    auto it =
        std::find_if(bools_.begin(), bools_.end(), [&](const BoolParameter& b) { return b.name == name; });
    return it != bools_.end() && it->value;
}

void Animator::setTrigger(const std::string& name) {
    auto it =
        std::find_if(triggers_.begin(), triggers_.end(), [&](const Trigger& t) { return t.name == name; });
    if (it == triggers_.end()) {
        Log::info("Animator of " + gameObject().name() + " has no trigger " + name);
        return;
    }
    // Unlike a bool, a trigger has no state to compare: firing it again restarts its sequence from
    // the first step.
    play(name, it->sequence);
}

double Animator::now() const {
    return engine().time().time();
}

void Animator::play(const std::string& parameter, const Sequence& sequence) {
    // One sequence at most runs per parameter. When a bool flips halfway, the old sequence stops
    // where it is and the new one, unless it gives a "from", sets out from the values reached.
    std::erase_if(playing_, [&](const Playing& p) { return p.parameter == parameter; });
    // Holds a pointer to a sequence stored in bools_ or triggers_, so those lists must not change
    // while anything plays.
    Playing p{parameter, &sequence, 0, 0, {}, {}};
    const double t = now();
    // The first values apply at once, so a panel never shows a frame before its animation begins.
    if (beginStep(p, t) && advance(p, t))
        playing_.push_back(std::move(p));
}

// Prepares the step p.step points at: sets its start time, finds its target and fixes the start
// values. Returns false when the sequence has no more steps.
bool Animator::beginStep(Playing& p, double start) {
    if (p.step >= p.sequence->size())
        return false;
    const Step& step = (*p.sequence)[p.step];
    p.stepStart = start;
    GameObject* target = &gameObject();
    if (!step.target.empty()) {
        target = gameObject().findChild(step.target);
        if (!target)
            Log::info("Animator of " + gameObject().name() + " finds no child " + step.target);
    }
    // A missing child does not end the sequence: advance skips the writes but lets the step take
    // its full time, so later steps keep their timing.
    p.target = target ? target->handle() : ObjectHandle{};
    p.from.clear();
    for (const Track& track : step.tracks) {
        // The start value is the track's "from" if given, else the target's current value, else
        // the end value itself. One entry is pushed per track, since advance pairs p.from with
        // step.tracks by index.
        Value from = track.to;
        if (target) {
            if (auto current = read(track.property, *target))
                from = *current;
        }
        p.from.push_back(track.from.value_or(from));
    }
    return true;
}

// Writes the values due at the given time and returns whether the sequence is still running. The
// loop lets one call finish several steps: with steps of 0.2 and 0.3, a call 0.25 after the start
// writes the first step's end values, then the second's at 0.05 of its 0.3.
bool Animator::advance(Playing& p, double now) {
    for (;;) {
        const Step& step = (*p.sequence)[p.step];
        const double elapsed = now - p.stepStart;
        // A step of duration 0 counts as finished at once, which also avoids dividing by zero.
        const float t =
            step.duration > 0 ? static_cast<float>(std::clamp(elapsed / step.duration, 0.0, 1.0)) : 1.0f;
        if (GameObject* target = p.target.get()) {
            const float k = t >= 1 ? 1.0f : eased(step.ease, t);
            for (std::size_t i = 0; i < step.tracks.size(); ++i) {
                const Track& track = step.tracks[i];
                Value v;
                // From 0 to 100, k 0.5 writes 50; with outBack k can exceed 1, and 1.088 writes
                // 108.8.
                for (int c = 0; c < countOf(track.property); ++c)
                    v.v[c] = p.from[i].v[c] + (track.to.v[c] - p.from[i].v[c]) * k;
                write(track.property, *target, v);
            }
        }
        if (t < 1)
            return true;
        ++p.step;
        // The next step starts at the planned end of this one, not at the current time, so late
        // frames add no delay. The end values are already written, so beginStep can read them as
        // the new start.
        if (!beginStep(p, p.stepStart + step.duration))
            return false;
    }
}

void Animator::update() {
    // One reading of the time serves all the sequences, so those started together stay in step.
    const double t = now();
    std::erase_if(playing_, [&](Playing& p) { return !advance(p, t); });
    // A step may hold its values for a while: the frames it spends so still show nothing new.
    if (!playing_.empty())
        engine().stayAwake();
}

void Animator::configure(const nlohmann::json& f) {
    if (auto it = f.find("bools"); it != f.end()) {
        if (!it->is_object())
            throw std::runtime_error("field \"bools\" must map names to {\"true\": ..., \"false\": ...}");
        for (const auto& [name, d] : it->items()) {
            try {
                if (!d.is_object())
                    throw std::runtime_error("must be {\"initial\", \"true\", \"false\"}");
                // The initial value is stored without playing its sequence, so the object must
                // already look as that state should. A missing "true" or "false" leaves an empty
                // sequence: the value still changes, but nothing moves.
                BoolParameter b{name, readBool(d, "initial", false), {}, {}};
                if (d.contains("true"))
                    b.onTrue = parseSequence(d["true"]);
                if (d.contains("false"))
                    b.onFalse = parseSequence(d["false"]);
                bools_.push_back(std::move(b));
            } catch (const std::exception& e) {
                // Each level adds its own prefix, so a message can read: bool "open": step 2: a
                // step needs a "duration".
                throw std::runtime_error("bool \"" + name + "\": " + e.what());
            }
        }
    }
    if (auto it = f.find("triggers"); it != f.end()) {
        if (!it->is_object())
            throw std::runtime_error("field \"triggers\" must map names to sequences");
        for (const auto& [name, d] : it->items()) {
            // Running sequences are told apart by parameter name alone, so a bool and a trigger
            // sharing a name would cut each other off. The bools are read first, so this check
            // sees them all.
            if (hasParameter(name))
                throw std::runtime_error("parameter \"" + name + "\" is given twice");
            try {
                triggers_.push_back({name, parseSequence(d)});
            } catch (const std::exception& e) {
                throw std::runtime_error("trigger \"" + name + "\": " + e.what());
            }
        }
    }
}

}  // namespace platform::ui
