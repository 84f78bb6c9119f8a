#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"

namespace engine {
namespace {

// Transitions and exit-time stops one layer may go through in one advance; a controller whose
// transitions chase each other in a circle settles in whatever state the limit leaves it.
constexpr int kMaxHops = 16;
// Wraps of a looping clip whose events one advance delivers (a huge step on a tiny clip).
constexpr int kMaxCycles = 64;
constexpr double kInf = std::numeric_limits<double>::infinity();

// Every animator alive, in creation order. Slots are cleared rather than erased while the
// system walks the list, so that an event destroying an animator cannot shift it.
std::vector<Animator*>& registry() {
    static std::vector<Animator*> animators;
    return animators;
}
int walking = 0;
bool holes = false;

}  // namespace

Animator::Animator() { registry().push_back(this); }

Animator::~Animator() {
    auto& r = registry();
    auto it = std::find(r.begin(), r.end(), this);
    if (it == r.end()) return;
    if (walking) {
        *it = nullptr;
        holes = true;
    } else {
        r.erase(it);
    }
}

void Animator::advanceAll(Scene& scene, float dt) {
    auto& r = registry();
    ++walking;
    const size_t count = r.size();  // animators made by events start next frame
    for (size_t i = 0; i < count; ++i) {
        Animator* a = r[i];
        if (!a || !a->nodePtr() || a->node().scene() != &scene || !a->isActiveAndEnabled()) continue;
        Scene::guardedCall(a, "animation", [a, dt] { a->advance(dt); });
    }
    if (--walking == 0 && holes) {
        std::erase(r, nullptr);
        holes = false;
    }
}

// ---- setup ----------------------------------------------------------------------------------

bool Animator::build() {
    static uint64_t builds = 0;
    buildSerial_ = ++builds;
    spriteTarget_.frame = nullptr;  // the frames given so far belong to the controller played until now
    built_ = controller;
    changed();
    params_.clear();
    layers_.clear();
    triggerParams_.clear();
    if (!built_) return false;
    for (const AnimParam& p : built_->params()) {
        ParamValue v;
        v.f = p.defaultFloat;
        v.i = p.defaultInt;
        v.b = p.type == AnimParamType::Bool && p.defaultBool;
        v.type = p.type;
        if (p.type == AnimParamType::Trigger) triggerParams_.push_back(static_cast<int>(params_.size()));
        params_.push_back(v);
    }
    layerTriggers_.assign(params_.size(), 0);
    usedTriggers_.assign(params_.size(), 0);
    layers_.resize(built_->layers().size());
    for (size_t i = 0; i < layers_.size(); ++i) {
        const AnimLayer& def = built_->layers()[i];
        layers_[i].weight = def.weight;
        layers_[i].def = &def;
        enterState(layers_[i], def.defaultState, 0);
    }
    return true;
}

void Animator::rebind() {
    built_.reset();
    ensure();
}

void Animator::warnOnce(const std::string& key, const std::string& line) const {
    if (std::find(warned_.begin(), warned_.end(), key) != warned_.end()) return;
    warned_.push_back(key);
    std::string where = nodePtr() ? node().path() : std::string("?");
    Log::warning("Animator on '" + where + "' (" + (built_ ? built_->path() : std::string("no controller")) +
                 "): " + line);
}

int Animator::param(const std::string& name, AnimParamType type, const char* what) const {
    if (!const_cast<Animator*>(this)->ensure()) {
        warnOnce("<none>", "no controller");
        return -1;
    }
    int p = built_->findParam(name);
    if (p < 0) {
        warnOnce(name, "parameter '" + name + "' does not exist");
        return -1;
    }
    if (built_->params()[static_cast<size_t>(p)].type != type) {
        warnOnce(name, std::string("parameter '") + name + "' is not a " + what);
        return -1;
    }
    return p;
}

int Animator::param(const AnimParamRef& ref, AnimParamType type, const char* what) const {
    if (!const_cast<Animator*>(this)->ensure()) {
        warnOnce("<none>", "no controller");
        return -1;
    }
    // Found once per build; a name that is not there (or of another type) stays not there.
    if (ref.build_ != buildSerial_) {
        ref.index_ = param(ref.name_, type, what);
        ref.build_ = buildSerial_;
    }
    if (ref.index_ >= 0 && params_[static_cast<size_t>(ref.index_)].type != type)
        return param(ref.name_, type, what);  // the same reference used for another type: warns
    return ref.index_;
}

// ---- parameters -----------------------------------------------------------------------------

void Animator::setFlag(bool& flag, bool value) {
    if (flag == value) return;
    flag = value;
    changed();
}

void Animator::setTrigger(const std::string& name) {
    if (int p = param(name, AnimParamType::Trigger, "trigger"); p >= 0)
        setFlag(params_[static_cast<size_t>(p)].b, true);
}
void Animator::resetTrigger(const std::string& name) {
    if (int p = param(name, AnimParamType::Trigger, "trigger"); p >= 0)
        setFlag(params_[static_cast<size_t>(p)].b, false);
}
bool Animator::isTriggerSet(const std::string& name) const {
    int p = param(name, AnimParamType::Trigger, "trigger");
    return p >= 0 && params_[static_cast<size_t>(p)].b;
}
void Animator::setBool(const std::string& name, bool value) {
    if (int p = param(name, AnimParamType::Bool, "bool"); p >= 0) setFlag(params_[static_cast<size_t>(p)].b, value);
}
void Animator::setBool(const AnimParamRef& ref, bool value) {
    if (int p = param(ref, AnimParamType::Bool, "bool"); p >= 0) setFlag(params_[static_cast<size_t>(p)].b, value);
}
void Animator::setTrigger(const AnimParamRef& ref) {
    if (int p = param(ref, AnimParamType::Trigger, "trigger"); p >= 0) setFlag(params_[static_cast<size_t>(p)].b, true);
}
bool Animator::getBool(const std::string& name) const {
    int p = param(name, AnimParamType::Bool, "bool");
    return p >= 0 && params_[static_cast<size_t>(p)].b;
}
void Animator::setFloat(const std::string& name, float value) {
    setFloatAt(param(name, AnimParamType::Float, "float"), value);
}
void Animator::setFloat(const AnimParamRef& ref, float value) {
    setFloatAt(param(ref, AnimParamType::Float, "float"), value);
}
void Animator::setFloatAt(int p, float value) {
    if (p < 0) return;
    float& f = params_[static_cast<size_t>(p)].f;
    if (std::memcmp(&f, &value, sizeof f) != 0) changed();  // bit for bit: -0 and NaN count
    f = value;
}
float Animator::getFloat(const std::string& name) const {
    int p = param(name, AnimParamType::Float, "float");
    return p >= 0 ? params_[static_cast<size_t>(p)].f : 0.f;
}
void Animator::setInteger(const std::string& name, int value) {
    setIntegerAt(param(name, AnimParamType::Int, "int"), value);
}
void Animator::setInteger(const AnimParamRef& ref, int value) {
    setIntegerAt(param(ref, AnimParamType::Int, "int"), value);
}
void Animator::setIntegerAt(int p, int value) {
    if (p < 0 || params_[static_cast<size_t>(p)].i == value) return;
    params_[static_cast<size_t>(p)].i = value;
    changed();
}
int Animator::getInteger(const std::string& name) const {
    int p = param(name, AnimParamType::Int, "int");
    return p >= 0 ? params_[static_cast<size_t>(p)].i : 0;
}

// ---- layers and states ----------------------------------------------------------------------

int Animator::layerCount() const {
    const_cast<Animator*>(this)->ensure();
    return static_cast<int>(layers_.size());
}

void Animator::setLayerWeight(int layer, float weight) {
    if (layer < 0 || layer >= layerCount()) {
        warnOnce("layer " + std::to_string(layer), "no layer " + std::to_string(layer));
        return;
    }
    layers_[static_cast<size_t>(layer)].weight = weight;
}

float Animator::getLayerWeight(int layer) const {
    if (layer < 0 || layer >= layerCount()) return 0;
    return layers_[static_cast<size_t>(layer)].weight;
}

int Animator::showingLayer() const {
    for (int i = layerCount() - 1; i > 0; --i)
        if (layers_[static_cast<size_t>(i)].weight >= 0.5f) return i;
    return 0;
}

const AnimState& Animator::stateOf(const LayerState& l) const { return *l.stateDef; }

const AnimClip& Animator::clipOf(const LayerState& l) const { return *l.clipDef; }

void Animator::enterState(LayerState& l, int state, float normalizedTime) {
    l.state = state;
    l.stateDef = &l.def->states[static_cast<size_t>(state)];
    const AnimState& s = *l.stateDef;
    l.stateSpeed = s.speed;
    l.speedParam = s.speedParam;
    l.blendParam = s.blendParam;
    l.mayLeave = !l.def->anyTransitions.empty() || !l.def->stateTransitions[static_cast<size_t>(state)].empty();
    setClip(l, s.blendParam >= 0 ? s.clipFor(params_[static_cast<size_t>(s.blendParam)].f) : s.clip);
    l.time = static_cast<double>(normalizedTime) * l.clipLength;
}

void Animator::setClip(LayerState& l, int clip) {
    l.clip = clip;
    l.clipDef = &built_->clips()[static_cast<size_t>(clip)];
    l.clipLoops = l.clipDef->loop;
    l.clipHasEvents = !l.clipDef->events.empty();
    l.clipLength = l.clipDef->length;
    l.frameSpan = {-1, 0, 0};  // no time falls in it: looked up afresh
}

void Animator::refreshBlend(LayerState& l) {
    if (l.blendParam < 0) return;
    int pick = stateOf(l).clipFor(params_[static_cast<size_t>(l.blendParam)].f);
    if (pick == l.clip) return;
    double normalized = l.time / l.clipLength;  // the new pose goes on at the same point
    setClip(l, pick);
    l.time = normalized * l.clipLength;
}

bool Animator::play(const std::string& stateName, int layer, float normalizedTime) {
    if (!ensure()) return false;
    const auto& defs = built_->layers();
    for (int i = 0; i < static_cast<int>(defs.size()); ++i) {
        if (layer >= 0 && i != layer) continue;
        int s = defs[static_cast<size_t>(i)].findState(stateName);
        if (s < 0) continue;
        enterState(layers_[static_cast<size_t>(i)], s, normalizedTime);
        return true;
    }
    warnOnce("play " + stateName,
             "no state '" + stateName + "'" + (layer >= 0 ? " on layer " + std::to_string(layer) : std::string()));
    return false;
}

std::string Animator::currentStateName(int layer) const {
    if (layer < 0 || layer >= layerCount()) return "";
    return stateOf(layers_[static_cast<size_t>(layer)]).name;
}

bool Animator::isInState(const std::string& stateName, int layer) const {
    return layer >= 0 && layer < layerCount() && currentStateName(layer) == stateName;
}

float Animator::normalizedTime(int layer) const {
    if (layer < 0 || layer >= layerCount()) return 0;
    const LayerState& l = layers_[static_cast<size_t>(layer)];
    return static_cast<float>(l.time / l.clipLength);
}

const FrameRef* Animator::currentFrame() const {
    if (layerCount() == 0) return nullptr;
    return frameOf(showingLayer());
}

const FrameRef* Animator::frameOf(int layer) const {
    const LayerState& l = layers_[static_cast<size_t>(layer)];
    // Most frames of a clip show for several advances: the span found last answers them.
    const float t = AnimClip::frameTime(l.time, l.clipLoops, l.clipLength);
    if (t >= l.frameSpan.from && t < l.frameSpan.to) return l.frame;
    const AnimClip& clip = clipOf(l);
    l.frameSpan = clip.frameSpan(t);
    l.frame = l.frameSpan.index < 0 ? nullptr : &clip.frames[static_cast<size_t>(l.frameSpan.index)];
    return l.frame;
}

// ---- transitions ----------------------------------------------------------------------------

bool Animator::conditionsHold(const AnimTransition& t) const {
    for (const AnimCondition& c : t.conditions) {
        const size_t p = static_cast<size_t>(c.param);
        const ParamValue& v = params_[p];
        float x = 0;
        switch (v.type) {
            case AnimParamType::Trigger:
                if (!layerTriggers_[p]) return false;
                continue;
            case AnimParamType::Bool: x = v.b ? 1.f : 0.f; break;
            case AnimParamType::Int: x = static_cast<float>(v.i); break;
            case AnimParamType::Float: x = v.f; break;
        }
        bool ok = false;
        switch (c.op) {
            case AnimCondition::Op::IsSet: ok = true; break;
            case AnimCondition::Op::Equal: ok = x == c.value; break;
            case AnimCondition::Op::NotEqual: ok = x != c.value; break;
            case AnimCondition::Op::Greater: ok = x > c.value; break;
            case AnimCondition::Op::Less: ok = x < c.value; break;
        }
        if (!ok) return false;
    }
    return true;
}

bool Animator::exitReached(const AnimTransition& t, const LayerState& l) const {
    return t.exitTime < 0 || l.time >= static_cast<double>(t.exitTime) * l.clipLength;
}

const AnimTransition* Animator::pickTransition(const LayerState& l) const {
    const AnimLayer& def = *l.def;
    for (const AnimTransition& t : def.anyTransitions) {
        if (t.to == l.state && !t.toSelf) continue;
        if (exitReached(t, l) && conditionsHold(t)) return &t;
    }
    for (int index : def.stateTransitions[static_cast<size_t>(l.state)]) {
        const AnimTransition& t = def.transitions[static_cast<size_t>(index)];
        if (exitReached(t, l) && conditionsHold(t)) return &t;
    }
    return nullptr;
}

// The nearest time ahead at which an exit-time transition whose conditions hold would fire.
double Animator::nextExitStop(const LayerState& l) const {
    const AnimLayer& def = *l.def;
    const double length = l.clipLength;
    double stop = kInf;
    auto consider = [&](const AnimTransition& t) {
        if (t.exitTime < 0) return;
        double at = static_cast<double>(t.exitTime) * length;
        if (at > l.time && conditionsHold(t)) stop = std::min(stop, at);
    };
    for (const AnimTransition& t : def.anyTransitions)
        if (t.to != l.state || t.toSelf) consider(t);
    for (int index : def.stateTransitions[static_cast<size_t>(l.state)])
        consider(def.transitions[static_cast<size_t>(index)]);
    return stop;
}

void Animator::take(LayerState& l, const AnimTransition& t) {
    for (const AnimCondition& c : t.conditions) {
        const size_t p = static_cast<size_t>(c.param);
        if (params_[p].type != AnimParamType::Trigger) continue;
        layerTriggers_[p] = 0;
        usedTriggers_[p] = 1;
    }
    enterState(l, t.to, 0);
}

double Animator::stateRate(const LayerState& l) const {
    double rate = l.stateSpeed;
    if (l.speedParam >= 0) rate *= params_[static_cast<size_t>(l.speedParam)].f;
    return std::max(0.0, rate);
}

// ---- advancing ------------------------------------------------------------------------------

// Moves the clip time on by step and collects the events it passes: those at times in
// [old time, new time), so an event on frame 0 fires as the clip starts and on every loop.
void Animator::playClip(LayerState& l, double step, bool collectEvents) {
    const double t0 = l.time;
    l.time = t0 + step;
    if (!collectEvents || !l.clipHasEvents || step <= 0) return;
    const AnimClip& clip = clipOf(l);
    if (!clip.loop) {
        for (const ClipEvent& e : clip.events)
            if (e.time >= t0 && e.time < l.time) events_.push_back({&e});
        return;
    }
    const double length = clip.length;
    double from = t0 - std::floor(t0 / length) * length;
    double left = step;
    for (int cycle = 0; left > 0 && cycle < kMaxCycles; ++cycle) {
        const double to = std::min(length, from + left);
        for (const ClipEvent& e : clip.events)
            if (e.time >= from && e.time < to) events_.push_back({&e});
        left -= length - from;
        from = 0;
    }
}

// Nothing a transition reads has changed since the span was found, and the time is still inside
// it: no transition fires now, and the nearest exit point ahead is the span's end.
bool Animator::stillQuiet(const LayerState& l) const {
    const QuietSpan& q = l.quiet;
    return q.paramsVersion == paramsVersion_ && q.state == l.state && q.clip == l.clip && l.time >= q.from &&
           l.time < q.stop;
}

void Animator::advanceLayer(int layer, double dt, bool collectEvents) {
    LayerState& l = layers_[static_cast<size_t>(layer)];
    // Most advances only play on: no blend to pick, no transition that can fire now (nothing
    // leads out of the state, or a kept quiet span says none does) and a step that ends before
    // the span. That is the first pass of the loop below, which takes every other case.
    if (l.blendParam < 0 && (!l.mayLeave || stillQuiet(l))) {
        if (!(dt > 0)) return;
        const double rate = stateRate(l);
        if (rate <= 0) return;
        const double want = dt * rate;
        if (l.time + want < (l.mayLeave ? l.quiet.stop : kInf)) {
            playClip(l, want, collectEvents);
            return;
        }
    }
    // A state nothing leads out of only plays on (the state the advance starts in decides).
    const bool mayLeaveStart = l.mayLeave;
    // Until a transition is taken the layer's triggers are the parameters' own, which a kept
    // quiet span was found with; a taken one may have used some up. Every layer sees the triggers
    // set before this advance, whichever layer uses them first; they are copied when first read.
    bool triggersAsSet = true;
    bool triggersCopied = false;
    double remaining = dt;
    // Every pass either hops or ends the advance, except one that plays up to an exit point (the
    // next pass then hops), so the passes are bounded; the bound keeps any leftover slip finite.
    for (int hop = 0; hop <= 2 * kMaxHops + 2; ++hop) {
        refreshBlend(l);
        // A kept span was found in this very state while it could be left.
        const bool quiet = hop < kMaxHops && triggersAsSet && stillQuiet(l);
        const bool mayHop = quiet || (hop < kMaxHops && mayLeaveStart);
        if (mayHop && !quiet) {
            if (!triggersCopied) {
                for (int p : triggerParams_) layerTriggers_[static_cast<size_t>(p)] = params_[static_cast<size_t>(p)].b;
                triggersCopied = true;
            }
            if (const AnimTransition* t = pickTransition(l)) {
                take(l, *t);
                triggersAsSet = false;
                continue;
            }
        }
        if (!(remaining > 0)) break;
        const double rate = stateRate(l);
        if (rate <= 0) break;
        const double want = remaining * rate;
        double stop = kInf;
        if (quiet) {
            stop = l.quiet.stop;
        } else if (mayHop) {
            stop = nextExitStop(l);
            if (triggersAsSet) l.quiet = {paramsVersion_, l.state, l.clip, l.time, stop};
        }
        if (l.time + want < stop) {
            playClip(l, want, collectEvents);
            break;
        }
        const double step = stop - l.time;
        playClip(l, step, collectEvents);
        l.time = stop;  // exactly on the exit point, so the transition sees it reached
        remaining -= step / rate;
    }
}

void Animator::advance(float dt) {
    if (!ensure()) return;
    const double scaled = static_cast<double>(dt) * std::max(0.f, speed);
    // No callback runs until the events: the showing layer is the same before and after.
    const int showing = showingLayer();
    if (scaled > 0) {
        for (int p : triggerParams_) usedTriggers_[static_cast<size_t>(p)] = 0;
        for (int i = 0; i < static_cast<int>(layers_.size()); ++i) advanceLayer(i, scaled, i == showing);
        for (int p : triggerParams_)
            if (usedTriggers_[static_cast<size_t>(p)]) setFlag(params_[static_cast<size_t>(p)].b, false);
    }
    if (!layers_.empty())
        if (const FrameRef* frame = frameOf(showing)) sprite_output::show(node(), *frame, spriteTarget_);
    fireEvents();
}

void Animator::fireEvents() {
    if (events_.empty()) return;
    auto keep = built_;  // a handler may swap the controller; the events point into this one
    std::vector<PendingEvent> pending;
    pending.swap(events_);
    for (const PendingEvent& pe : pending) {
        // A handler that switches this animator off or destroys its node stops the rest.
        if (!isActiveAndEnabled()) break;
        const ClipEvent& e = *pe.event;
        auto components = node().components();  // handlers may add components
        bool received = false;
        for (auto& c : components)
            if (!c->isDestroyed() && c->receiveMessage(e.name, e.arg)) received = true;
        if (!received && std::find(noReceiver_.begin(), noReceiver_.end(), e.name) == noReceiver_.end()) {
            noReceiver_.push_back(e.name);
            Log::warning("Animator on '" + node().path() + "': clip event '" + e.name + "' has no receiver");
        }
    }
}

}  // namespace engine
