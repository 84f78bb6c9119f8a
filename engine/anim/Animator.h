#pragma once
// Plays an AnimatorController on its node: keeps the parameter values and each layer's current
// state, advances them once a frame (AnimationSystem), shows the frame of the showing layer on the
// node's sprite renderer and delivers that layer's clip events as messages to the node's components.
//
// Switching the component off (setEnabled(false)) freezes it on its current frame; no events fire
// until it is switched on again, and it then goes on from where it stopped.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/core/Component.h"

namespace engine {

class Scene;

/// A parameter named once, for what sets it every frame: the animator finds the name the first
/// time and after that goes straight to the parameter, until it plays another controller.
class AnimParamRef {
public:
    explicit AnimParamRef(std::string name) : name_(std::move(name)) {}
    const std::string& name() const { return name_; }

private:
    friend class Animator;
    std::string name_;
    mutable uint64_t build_ = 0;  // the animator's build the index was found in (0: none yet)
    mutable int index_ = -1;
};

class Animator : public Component {
public:
    ENGINE_COMPONENT(Animator)
    Animator();
    ~Animator() override;

    /// The controller played; changing it restarts every layer in its default state.
    std::shared_ptr<AnimatorController> controller;
    /// Scales the advance of every clip (0.5: half speed).
    float speed = 1;

    // Parameters. An unknown name or a mismatched type is logged once and otherwise ignored.
    /// Stays set until a transition uses it; setting it again before that changes nothing.
    void setTrigger(const std::string& name);
    void resetTrigger(const std::string& name);
    bool isTriggerSet(const std::string& name) const;
    void setBool(const std::string& name, bool value);
    bool getBool(const std::string& name) const;
    void setFloat(const std::string& name, float value);
    float getFloat(const std::string& name) const;
    void setInteger(const std::string& name, int value);
    int getInteger(const std::string& name) const;
    // The same by a parameter named once (no look-up by name each call).
    void setTrigger(const AnimParamRef& param);
    void setBool(const AnimParamRef& param, bool value);
    void setFloat(const AnimParamRef& param, float value);
    void setInteger(const AnimParamRef& param, int value);

    // Layers. The pose shown is that of the highest layer whose weight is at least 0.5 (the game
    // sets 0 or 1), or of layer 0 when none is.
    int layerCount() const;
    void setLayerWeight(int layer, float weight);
    float getLayerWeight(int layer) const;
    int showingLayer() const;

    /// Jumps to a state at a normalized time; layer -1 means the first layer that has the state.
    /// Returns false (logged) when there is no such state.
    bool play(const std::string& stateName, int layer = -1, float normalizedTime = 0);
    /// The current state's name on a layer ("" when there is no controller).
    std::string currentStateName(int layer = 0) const;
    bool isInState(const std::string& stateName, int layer = 0) const;
    /// Time in the current state in clip lengths (1.5: one and a half plays; the speed is included).
    float normalizedTime(int layer = 0) const;
    /// Every layer back in its default state at time 0, parameters at their defaults.
    void rebind();

    /// The frame the showing layer is on, or nullptr (no controller, or an event-only clip).
    const FrameRef* currentFrame() const;

    /// Advances by dt seconds of scaled time (times speed), then shows the frame and fires events.
    /// Called once a frame by AnimationSystem for enabled animators on active nodes.
    void advance(float dt);

    /// Advances the scene's enabled animators on active nodes, in creation order.
    static void advanceAll(Scene& scene, float dt);

private:
    struct ParamValue {
        float f = 0;
        int i = 0;
        bool b = false;                             // a bool's value, or a trigger that is set
        AnimParamType type = AnimParamType::Float;  // the controller's, kept beside the value
    };
    // What the last look at a layer's transitions found: none fires, and the nearest exit point
    // ahead whose conditions hold. That stays so from `from` up to `stop` while the parameters
    // (their version), the state and the clip are the ones it was found with.
    struct QuietSpan {
        uint64_t paramsVersion = 0;  // 0: nothing known
        int state = -1;
        int clip = -1;
        double from = 0;
        double stop = 0;
    };
    struct LayerState {
        int state = 0;
        int clip = -1;    // the clip playing (a blend state's pick)
        double time = 0;  // seconds into the clip, not wrapped
        float weight = 0;
        QuietSpan quiet;
        // Where the layer, its state and its clip are in the controller (which never changes
        // once loaded, and is held while built).
        const AnimLayer* def = nullptr;
        const AnimState* stateDef = nullptr;
        const AnimClip* clipDef = nullptr;
        // What a frame reads of the state and the clip, copied on entering them, so that an
        // advance that stays in both reads the layer alone.
        float stateSpeed = 1;
        int speedParam = -1;
        int blendParam = -1;
        bool mayLeave = false;  // a transition leads out of the state
        bool clipLoops = true;
        bool clipHasEvents = false;
        double clipLength = 1;
        // The frame last looked up (nullptr: none) and the frame times (AnimClip::frameTime)
        // that show it too.
        mutable AnimClip::FrameSpan frameSpan;
        mutable const FrameRef* frame = nullptr;
    };
    struct PendingEvent {
        const ClipEvent* event;
    };

    bool ready() const { return built_ && built_ == controller; }
    /// Every write that changes a parameter's value goes through here.
    void changed() { ++paramsVersion_; }
    void setFlag(bool& flag, bool value);
    bool stillQuiet(const LayerState& l) const;
    bool ensure() { return ready() || build(); }  // the runtime for the current controller
    bool build();
    int param(const std::string& name, AnimParamType type, const char* what) const;
    int param(const AnimParamRef& ref, AnimParamType type, const char* what) const;
    void setFloatAt(int p, float value);
    void setIntegerAt(int p, int value);
    void warnOnce(const std::string& key, const std::string& line) const;

    const AnimState& stateOf(const LayerState& l) const;
    const AnimClip& clipOf(const LayerState& l) const;
    void enterState(LayerState& l, int state, float normalizedTime);
    void setClip(LayerState& l, int clip);
    void refreshBlend(LayerState& l);
    double stateRate(const LayerState& l) const;
    bool conditionsHold(const AnimTransition& t) const;
    bool exitReached(const AnimTransition& t, const LayerState& l) const;
    const AnimTransition* pickTransition(const LayerState& l) const;
    double nextExitStop(const LayerState& l) const;
    void take(LayerState& l, const AnimTransition& t);
    void advanceLayer(int layer, double dt, bool collectEvents);
    void playClip(LayerState& l, double step, bool collectEvents);
    void fireEvents();
    const FrameRef* frameOf(int layer) const;

    // What every advance reads comes first, together, so that it shares few cache lines.
    std::shared_ptr<AnimatorController> built_;
    std::vector<LayerState> layers_;
    std::vector<ParamValue> params_;
    std::vector<int> triggerParams_;  // the indices of the trigger parameters
    uint64_t paramsVersion_ = 1;      // moves whenever a parameter's value changes
    SpriteTarget spriteTarget_;
    std::vector<PendingEvent> events_;
    // Triggers still usable by the layer being advanced, and those used during this advance.
    std::vector<char> layerTriggers_;
    std::vector<char> usedTriggers_;
    uint64_t buildSerial_ = 0;  // a fresh number for every build, of every animator
    mutable std::vector<std::string> warned_;
    std::vector<std::string> noReceiver_;
};

}  // namespace engine
