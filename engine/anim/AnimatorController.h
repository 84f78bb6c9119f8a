#pragma once
// An animation controller as authored: parameters, sprite-frame clips with events, and layers of
// states joined by transitions. Immutable once loaded and shared by every Animator that plays it.
// The file format is described in docs/animation.md.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/anim/SpriteOutput.h"

namespace engine {

enum class AnimParamType { Float, Int, Bool, Trigger };

struct AnimParam {
    std::string name;
    AnimParamType type = AnimParamType::Float;
    float defaultFloat = 0;
    int defaultInt = 0;
    bool defaultBool = false;
};

/// A named call into the components of the animated node, at a time of its clip.
struct ClipEvent {
    float time = 0;  // seconds from the clip's start
    std::string name;
    std::string arg;
};

struct AnimClip {
    std::string name;
    std::vector<FrameRef> frames;   // in play order; empty for an event-only clip
    std::vector<float> starts;      // start time of each frame
    float length = 0;               // > 0
    bool loop = true;               // false: holds the last frame
    std::vector<ClipEvent> events;  // sorted by time, file order among equal times
    /// The index of the frame showing at time t (t may exceed the length).
    int frameAt(double t) const { return frameSpan(frameTime(t)).index; }
    /// The time frames are looked up by for clip time t (seconds): wrapped into a looping clip
    /// of that length, as a float.
    static float frameTime(double t, bool loop, double length);
    float frameTime(double t) const { return frameTime(t, loop, static_cast<double>(length)); }
    /// The frame showing at a frame time (-1: the clip has none), and the frame times it shows
    /// over: from, up to before to.
    struct FrameSpan {
        int index = -1;
        float from = 0, to = 0;
    };
    FrameSpan frameSpan(float frameTime) const;
};

struct AnimCondition {
    enum class Op { IsSet, Equal, NotEqual, Greater, Less };
    int param = -1;
    Op op = Op::IsSet;
    float value = 0;  // bools compare as 0 or 1
};

struct AnimTransition {
    int from = -1;  // -1: from any state
    int to = -1;
    std::vector<AnimCondition> conditions;
    float exitTime = -1;  // normalized time from which it may fire; < 0: at any time
    bool toSelf = false;  // a from-any transition may restart the state it is in
};

struct BlendMotion {
    float threshold = 0;
    int clip = -1;
};

struct AnimState {
    std::string name;
    int clip = -1;                     // a plain state plays this clip
    int blendParam = -1;               // a blend state picks among motions by this float
    std::vector<BlendMotion> motions;  // sorted by threshold
    float speed = 1;
    int speedParam = -1;  // a float multiplying the speed, or -1
    /// The clip shown for a value of the blend parameter (the nearest threshold).
    int clipFor(float blendValue) const;
};

struct AnimLayer {
    std::string name;
    float weight = 0;
    int defaultState = 0;
    std::vector<AnimState> states;
    std::vector<AnimTransition> anyTransitions;      // checked first, in file order
    std::vector<std::vector<int>> stateTransitions;  // per state: indices into transitions
    std::vector<AnimTransition> transitions;
    int findState(const std::string& name) const;
};

class AnimatorController {
public:
    /// The controller at content/PATH.json (cached); nullptr when there is none; DataError naming
    /// the file when it is malformed.
    static std::shared_ptr<AnimatorController> loadResource(const std::string& path);
    /// Reads a controller from text; errors name `file`.
    static std::shared_ptr<AnimatorController> parse(const std::string& text, const std::string& file);
    /// Forgets cached controllers (tests that rewrite files).
    static void clearCache();

    const std::string& path() const { return path_; }
    const std::vector<AnimParam>& params() const { return params_; }
    const std::vector<AnimClip>& clips() const { return clips_; }
    const std::vector<AnimLayer>& layers() const { return layers_; }
    /// The parameter index of that name, or -1.
    int findParam(const std::string& name) const;

private:
    friend class ControllerReader;
    std::string path_;
    std::vector<AnimParam> params_;
    std::unordered_map<std::string, int> paramIndex_;
    std::vector<AnimClip> clips_;
    std::vector<AnimLayer> layers_;
};

}  // namespace engine
