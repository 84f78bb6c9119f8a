/*
 * Turns a JSON controller document into the AnimatorController that animators play, and answers
 * the lookups playback makes: the frame at a clip time, the clip for a blend value, the index of a
 * name. Loading goes from the cache to the content file, through the parser and a check of frames
 * against their sheets, and back into the cache, so a document that fails is not kept. The reader
 * works in a fixed order of parameters, clips, then layers, because layers store names as indices
 * into the lists read before them. A missing file gives nullptr, while a faulty document throws.
 */
#include "engine/anim/AnimatorController.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <initializer_list>
#include <limits>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/data/DataError.h"
#include "engine/data/JsonText.h"
#include "engine/render/SpriteSheet.h"
#include "engine/resources/ContentRoot.h"
#include "engine/util/RegularFile.h"

namespace engine {

using json = nlohmann::json;

namespace {
// fmod(t, length) + (length if negative), mostly without the library's remainder loop. For t >= 0
// the remainder is t - n * length with n the number of whole plays: n * length is exact in a
// double (a float length times a count below 2^29), and so is the difference, being the remainder
// itself. A count that the division rounded one off shows as a result outside [0, length).
double loopTime(double t, double length) {
    // The first play of a clip needs no division at all.
    if (t >= 0 && t < length) return t;
    const double plays = t / length;
    // The limit is 2^29 because a float's 24 significant bits times a 29-bit count still fit the
    // 53 bits of a double. With t = 2.5 and length 1, plays is 2.5, n is 2 and the result 0.5.
    if (t >= 0 && plays < 536870912.0) {
        const double n = static_cast<double>(static_cast<int64_t>(plays));
        const double r = t - n * length;
        // A count one too high gives a negative r and one too low gives r >= length; both fall
        // through to fmod.
        if (r >= 0 && r < length) return r;
    }
    // fmod keeps the sign of t, so -0.25 in a clip of length 1 stays -0.25 and the next line lifts
    // it to 0.75.
    t = std::fmod(t, length);
    if (t < 0) t += length;
    return t;
}
}  // namespace

// Maps a layer's running time to a time frameSpan can look up. Only looping clips wrap: at length
// 0.5, time 0.7 becomes 0.2 when looping and stays 0.7 otherwise, which lands on the last frame
// because that frame's span has no end.
float AnimClip::frameTime(double t, bool loop, double length) {
    return static_cast<float>(loop ? loopTime(t, length) : t);
}

// Finds the frame by binary search over the start times, which rise from 0. With starts 0, 0.1 and
// 0.3, time 0.2 has its upper bound at entry 2, so frame 1 is returned with the span 0.1 up to but
// not including 0.3. Animator::frameOf keeps the span and searches again only once the time leaves
// it.
AnimClip::FrameSpan AnimClip::frameSpan(float t) const {
    constexpr float kInf = std::numeric_limits<float>::infinity();
    // A clip with only a length and events has no frame to show; the endless span lets the caller
    // remember that answer too.
    if (frames.empty()) return {-1, -kInf, kInf};
    auto it = std::upper_bound(starts.begin(), starts.end(), t);
    // A time before the first start has its upper bound at entry 0, which would give -1; the max
    // turns that into frame 0.
    const size_t index = static_cast<size_t>(std::max<std::ptrdiff_t>(0, (it - starts.begin()) - 1));
    // Every time from the frame's start up to the next one's finds this frame; the first frame
    // also takes the times before it.
    return {static_cast<int>(index), index == 0 ? -kInf : starts[index],
            index + 1 < starts.size() ? starts[index + 1] : kInf};
}

// Picks the motion whose threshold is nearest to v, or the plain clip when the state has no blend.
// With thresholds 0 and 1, 0.4 picks the first, 0.6 the second, and 0.5 the first, since the list
// is sorted and only a strictly smaller distance replaces the pick. A NaN compares as not smaller
// and so also leaves the first motion.
int AnimState::clipFor(float v) const {
    if (motions.empty()) return clip;
    int best = motions.front().clip;
    float bestDistance = std::fabs(v - motions.front().threshold);
    for (const BlendMotion& m : motions) {
        float d = std::fabs(v - m.threshold);
        if (d < bestDistance) {  // ties keep the lower threshold
            best = m.clip;
            bestDistance = d;
        }
    }
    return best;
}

// Returns the first match or -1. readLayer depends on getting the first one to notice a repeated
// name.
int AnimLayer::findState(const std::string& stateName) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == stateName) return static_cast<int>(i);
    return -1;
}

// The index is the parameter's position in params(), and Animator lays out its own values in that
// same order. Returns -1 for an unknown name.
int AnimatorController::findParam(const std::string& paramName) const {
    auto it = paramIndex_.find(paramName);
    return it == paramIndex_.end() ? -1 : it->second;
}

namespace {
// Bounds on what a controller may ask for. Real clips have a few dozen frames and last seconds;
// the bounds keep a typing slip from building billions of frames or times no float can step.
constexpr int kMaxFrames = 4096;
// Applies to each frame duration, to a declared length and to the sum of a clip's frames.
constexpr float kMaxSeconds = 3600;
// Bounds only the fixed speed of a state; the value of a speed parameter is set at run time and is
// not checked against it.
constexpr float kMaxSpeed = 1000;
}  // namespace

// Reads one controller document; every error names the file and the place in it.
class ControllerReader {
public:
    // Keeps a reference to the controller and fills it in place, so the controller must outlive
    // the reader. When reading throws, it is left half filled and parse drops it.
    ControllerReader(AnimatorController& out, std::string file) : c_(out), file_(std::move(file)) {}

    // The order is binding: clips fall back on the controller's sheet, and the layers look up both
    // parameters and clips by name, so anything they refer to must already be in place.
    void read(const json& doc) {
        if (!doc.is_object()) fail("a controller must be a JSON object");
        checkKeys(doc, {"sheet", "parameters", "clips", "layers"}, "the controller");
        if (doc.contains("sheet")) sheet_ = text(doc["sheet"], "\"sheet\"");
        if (doc.contains("parameters")) readParams(doc["parameters"]);
        if (!doc.contains("clips") || !doc["clips"].is_object()) fail("needs a \"clips\" object");
        // The json type keeps object members sorted by name, so clip indices follow the alphabet
        // and not the order in the document. They mean something only within this one controller.
        for (auto& [name, clip] : doc["clips"].items()) {
            // The size before the push is the position the clip is about to take.
            clipIndex_[name] = static_cast<int>(c_.clips_.size());
            c_.clips_.push_back(readClip(name, clip));
        }
        if (!doc.contains("layers") || !doc["layers"].is_array() || doc["layers"].empty())
            fail("needs a non-empty \"layers\" list");
        // The list is still empty only while the first layer is read, which is how readLayer
        // learns that it is the base layer.
        for (const json& layer : doc["layers"]) c_.layers_.push_back(readLayer(layer, c_.layers_.empty()));
    }

private:
    // Being noreturn, it lets the checks below go straight on to use a value once the bad cases
    // have called it, and lets branches end without a return.
    [[noreturn]] void fail(const std::string& what) const { throw DataError(file_, what); }

    // An unknown key stops the load, so a misspelled optional key is reported instead of silently
    // leaving its default in force.
    void checkKeys(const json& obj, std::initializer_list<const char*> allowed, const std::string& where) const {
        for (const auto& item : obj.items()) {
            const std::string& key = item.key();
            // Accepted in every object checked here, as a place for notes, and otherwise ignored.
            if (key == "comment") continue;
            bool known = std::any_of(allowed.begin(), allowed.end(), [&](const char* k) { return key == k; });
            if (!known) fail(where + ": unknown key \"" + key + "\"");
        }
    }

    std::string text(const json& j, const std::string& where) const {
        if (!j.is_string()) fail(where + " must be text, got " + excerpt(j));
        return j.get<std::string>();
    }
    float number(const json& j, const std::string& where) const {
        float v = 0;
        if (!j.is_number()) fail(where + " must be a number, got " + excerpt(j));
        if (!finiteFloat(j, v)) fail(where + ": the number " + excerpt(j) + " is out of range");
        return v;
    }
    // A duration in seconds: above 0 and at most kMaxSeconds, so a clip's time stays a sane number.
    float seconds(const json& j, const std::string& where) const {
        float v = number(j, where);
        // Written as a negation so that a NaN would be refused as well.
        if (!(v > 0) || v > kMaxSeconds)
            fail(where + " must be above 0 and at most " + std::to_string(int(kMaxSeconds)) + " seconds, got " +
                 excerpt(j));
        return v;
    }

    // Accepts both the short form, a name with its type, and the object form with a type and an
    // optional default. The order of the pushes fixes the indices that conditions, blends and
    // speed parameters store.
    void readParams(const json& params) {
        if (!params.is_object()) fail("\"parameters\" must be an object of name: type");
        for (auto& [name, decl] : params.items()) {
            AnimParam p;
            p.name = name;
            std::string where = "parameter '" + name + "'";
            std::string type;
            // Points into the document, which outlives this call; null means that no default was
            // given.
            const json* def = nullptr;
            if (decl.is_string()) {
                type = decl.get<std::string>();
            } else if (decl.is_object()) {
                checkKeys(decl, {"type", "default"}, where);
                if (!decl.contains("type")) fail(where + " needs a \"type\"");
                type = text(decl["type"], where + " type");
                if (decl.contains("default")) def = &decl["default"];
            } else {
                fail(where + " must be a type name or {\"type\", \"default\"}");
            }
            if (type == "float") {
                p.type = AnimParamType::Float;
                if (def) p.defaultFloat = number(*def, where + " default");
            } else if (type == "int") {
                p.type = AnimParamType::Int;
                if (def && !def->is_number_integer()) fail(where + " default must be an integer");
                if (def) p.defaultInt = def->get<int>();
            } else if (type == "bool") {
                p.type = AnimParamType::Bool;
                if (def && !def->is_boolean()) fail(where + " default must be true or false");
                if (def) p.defaultBool = def->get<bool>();
            } else if (type == "trigger") {
                p.type = AnimParamType::Trigger;
                // A trigger always starts unset, which is also how Animator::build creates it.
                if (def) fail(where + ": a trigger has no default");
            } else {
                fail(where + ": unknown type '" + type + "' (float, int, bool or trigger)");
            }
            // Recorded before the push, so that the index equals the position in params_.
            c_.paramIndex_[name] = static_cast<int>(c_.params_.size());
            c_.params_.push_back(p);
        }
    }

    // Reads a bare sprite index, which takes its sheet from the clip or controller, or a text that
    // names its own sheet. "tanks/a:12" becomes sheet "tanks/a" with index 12.
    FrameRef frameFrom(const json& j, const std::string& sheet, const std::string& where) const {
        FrameRef f;
        if (j.is_number_integer()) {
            if (sheet.empty()) fail(where + ": a frame number needs a \"sheet\" on the clip or the controller");
            f.sheet = sheet;
            if (!wholeInt(j, f.index)) fail(where + ": sprite index " + excerpt(j) + " is out of range");
        } else if (j.is_string()) {
            std::string s = j.get<std::string>();
            // Splitting at the last colon leaves the sheet name free to contain colons itself.
            size_t colon = s.rfind(':');
            std::string digits = colon == std::string::npos ? "" : s.substr(colon + 1);
            // A missing colon leaves digits empty, and a colon at position 0 means an empty sheet
            // name; both are refused. The lambda takes unsigned char because isdigit is undefined
            // for negative char values.
            if (colon == 0 || digits.empty() ||
                !std::all_of(digits.begin(), digits.end(), [](unsigned char ch) { return std::isdigit(ch); }))
                fail(where + ": frame '" + s + "' must be \"SHEET:INDEX\"");
            f.sheet = s.substr(0, colon);
            // Nine digits make at most 999999999, which fits an int, so stoi cannot overflow.
            if (digits.size() > 9) fail(where + ": sprite index " + digits + " is out of range");
            f.index = std::stoi(digits);
        } else {
            fail(where + ": a frame is a sprite index or \"SHEET:INDEX\", got " + excerpt(j));
        }
        if (f.index < 0) fail(where + ": negative sprite index");
        return f;
    }

    // Collects frames and durations side by side, sums the durations into start times, settles the
    // length and reads the events last.
    AnimClip readClip(const std::string& name, const json& j) {
        std::string where = "clip '" + name + "'";
        if (!j.is_object()) fail(where + " must be an object");
        checkKeys(j, {"sheet", "frames", "range", "frameTime", "loop", "length", "events"}, where);
        AnimClip clip;
        clip.name = name;
        // May stay empty without harm as long as the frames name their own sheets; frameFrom
        // complains only when a bare index needs one.
        std::string sheet = j.contains("sheet") ? text(j["sheet"], where + " sheet") : sheet_;
        if (j.contains("loop")) {
            if (!j["loop"].is_boolean()) fail(where + ": \"loop\" must be true or false");
            clip.loop = j["loop"].get<bool>();
        }
        // Negative stands for "not given". seconds() returns only values above 0, so addFrame can
        // tell the two apart.
        float frameTime = -1;
        if (j.contains("frameTime")) frameTime = seconds(j["frameTime"], where + " frameTime");
        std::vector<float> durations;
        // Every frame is added through here, which keeps the frames and durations, and so later
        // the starts, equally long.
        auto addFrame = [&](FrameRef f, float duration) {
            if (duration < 0)
                fail(where + ": frame " + std::to_string(clip.frames.size()) +
                     " needs a duration or the clip a frameTime");
            clip.frames.push_back(std::move(f));
            durations.push_back(duration);
        };
        if (j.contains("frames") && j.contains("range")) fail(where + ": give \"frames\" or \"range\", not both");
        if (j.contains("frames")) {
            if (!j["frames"].is_array()) fail(where + ": \"frames\" must be a list");
            if (j["frames"].size() > size_t(kMaxFrames))
                fail(where + ": \"frames\" lists more than " + std::to_string(kMaxFrames) + " frames");
            for (const json& fj : j["frames"]) {
                std::string fw = where + " frame " + std::to_string(clip.frames.size());
                if (fj.is_object()) {
                    checkKeys(fj, {"sprite", "duration"}, fw);
                    if (!fj.contains("sprite")) fail(fw + " needs a \"sprite\"");
                    // A frame's own duration wins over the clip's frameTime.
                    float d = fj.contains("duration") ? seconds(fj["duration"], fw + " duration") : frameTime;
                    addFrame(frameFrom(fj["sprite"], sheet, fw), d);
                } else {
                    addFrame(frameFrom(fj, sheet, fw), frameTime);
                }
            }
        } else if (j.contains("range")) {
            const json& r = j["range"];
            if (!r.is_array() || r.size() != 2 || !r[0].is_number_integer() || !r[1].is_number_integer())
                fail(where + ": \"range\" must be [first, last] sprite indices");
            int a = 0, b = 0;
            if (!wholeInt(r[0], a) || !wholeInt(r[1], b) || a < 0 || b < 0)
                fail(where + ": \"range\" " + excerpt(r) + " holds a sprite index out of range");
            // Both ends are included, so the count is the difference plus one: [0, 4095] gives
            // 4096 frames and passes, [0, 4096] is refused. Both ends are known not to be
            // negative, so the subtraction cannot overflow.
            if (std::abs(b - a) >= kMaxFrames)
                fail(where + ": \"range\" " + excerpt(r) + " has more than " + std::to_string(kMaxFrames) + " frames");
            // A range may run backwards: [5, 3] gives 5, 4, 3. The test sits at the end of the
            // body so that the last index is included and [4, 4] still gives one frame.
            for (int i = a;; i += (b >= a ? 1 : -1)) {
                addFrame(frameFrom(json(i), sheet, where), frameTime);
                if (i == b) break;
            }
        }
        // Each start is the sum of the durations before it: 0.25, 0.5 and 0.25 give starts 0, 0.25
        // and 0.75 and a length of 1.
        float t = 0;
        for (float d : durations) {
            clip.starts.push_back(t);
            t += d;
        }
        clip.length = t;
        if (j.contains("length")) {
            // A longer length holds the last frame until the clip ends; in a clip without frames
            // it is the only source of a length.
            float len = seconds(j["length"], where + " length");
            if (len < t) fail(where + ": \"length\" is shorter than its frames");
            clip.length = len;
        }
        // Each duration can be within its limit while their sum is not.
        if (clip.length > kMaxSeconds)
            fail(where + " lasts more than " + std::to_string(int(kMaxSeconds)) + " seconds");
        // Animator divides by the clip length when it wraps and normalizes times, so zero must not
        // get through.
        if (clip.length <= 0) fail(where + " needs frames or a \"length\" above 0");
        // Has to come after the starts and the length, which events are placed and checked
        // against.
        if (j.contains("events")) readEvents(clip, j["events"], where);
        return clip;
    }

    void readEvents(AnimClip& clip, const json& events, const std::string& where) {
        if (!events.is_array()) fail(where + ": \"events\" must be a list");
        for (const json& e : events) {
            std::string ew = where + " event " + std::to_string(clip.events.size());
            if (!e.is_object()) fail(ew + " must be an object");
            checkKeys(e, {"frame", "time", "call", "arg"}, ew);
            ClipEvent ev;
            if (!e.contains("call")) fail(ew + " needs a \"call\"");
            ev.name = text(e["call"], ew + " call");
            if (ev.name.empty()) fail(ew + ": empty \"call\"");
            if (e.contains("arg")) ev.arg = text(e["arg"], ew + " arg");
            // The two tests are equal when both keys are present or both are absent, and either
            // case is an error.
            if (e.contains("frame") == e.contains("time")) fail(ew + " needs either \"frame\" or \"time\"");
            if (e.contains("frame")) {
                if (!e["frame"].is_number_integer()) fail(ew + ": \"frame\" must be a frame number");
                int k = e["frame"].get<int>();
                if (k < 0 || k >= static_cast<int>(clip.frames.size()))
                    fail(ew + ": frame " + std::to_string(k) + " is outside the clip's " +
                         std::to_string(clip.frames.size()) + " frames");
                // A frame event becomes a plain time, so playback handles only one kind. Frame 2
                // of a clip with starts 0, 0.25 and 0.75 fires at 0.75.
                ev.time = clip.starts[static_cast<size_t>(k)];
            } else {
                ev.time = number(e["time"], ew + " time");
                if (ev.time < 0 || ev.time > clip.length) fail(ew + ": time outside the clip");
            }
            clip.events.push_back(std::move(ev));
        }
        // Playback delivers events in list order, so they must be sorted by time; the stable sort
        // keeps events at the same time in the order they were written.
        std::stable_sort(clip.events.begin(), clip.events.end(),
                         [](const ClipEvent& a, const ClipEvent& b) { return a.time < b.time; });
    }

    int clipNamed(const std::string& name, const std::string& where) const {
        auto it = clipIndex_.find(name);
        if (it == clipIndex_.end()) fail(where + ": no clip named '" + name + "'");
        return it->second;
    }

    // Used for blends and speed parameters. Animator reads the float value of these without
    // looking at the type, so another type has to be stopped here.
    int floatParam(const std::string& name, const std::string& where) const {
        int p = c_.findParam(name);
        if (p < 0) fail(where + ": unknown parameter '" + name + "'");
        if (c_.params_[static_cast<size_t>(p)].type != AnimParamType::Float)
            fail(where + ": parameter '" + name + "' must be a float");
        return p;
    }

    AnimState readState(const json& j, const std::string& layerWhere) {
        if (!j.is_object() || !j.contains("name")) fail(layerWhere + ": a state needs a \"name\"");
        AnimState s;
        s.name = text(j["name"], layerWhere + " state name");
        std::string where = layerWhere + ", state '" + s.name + "'";
        checkKeys(j, {"name", "clip", "blend", "motions", "speed", "speedParameter"}, where);
        if (j.contains("blend")) {
            if (j.contains("clip")) fail(where + ": give \"clip\" or \"blend\", not both");
            s.blendParam = floatParam(text(j["blend"], where + " blend"), where);
            if (!j.contains("motions") || !j["motions"].is_array() || j["motions"].empty())
                fail(where + ": a blend needs \"motions\": [[threshold, clip], ...]");
            for (const json& m : j["motions"]) {
                if (!m.is_array() || m.size() != 2) fail(where + ": a motion is [threshold, clip]");
                s.motions.push_back(
                    {number(m[0], where + " threshold"), clipNamed(text(m[1], where + " motion clip"), where)});
            }
            // clipFor settles ties in favour of the earlier entry, which is the lower threshold
            // only once the list is sorted. Motions with equal thresholds keep their written
            // order, so the first of them wins.
            std::stable_sort(s.motions.begin(), s.motions.end(),
                             [](const BlendMotion& a, const BlendMotion& b) { return a.threshold < b.threshold; });
            // Gives a blend state a valid clip index too; on entry the animator picks again by the
            // parameter's value.
            s.clip = s.motions.front().clip;
        } else {
            if (j.contains("motions")) fail(where + ": \"motions\" belong to a blend state");
            // Without a "clip" the state plays the clip of its own name, so a state "walk" needs
            // no more than a clip "walk".
            s.clip = clipNamed(j.contains("clip") ? text(j["clip"], where + " clip") : s.name, where);
        }
        if (j.contains("speed")) {
            s.speed = number(j["speed"], where + " speed");
            // Zero is allowed and holds the clip still, since the animator does not play on at a
            // rate of 0.
            if (s.speed < 0 || s.speed > kMaxSpeed)
                fail(where + ": speed must be from 0 to " + std::to_string(int(kMaxSpeed)) + ", got " +
                     excerpt(j["speed"]));
        }
        if (j.contains("speedParameter"))
            s.speedParam = floatParam(text(j["speedParameter"], where + " speedParameter"), where);
        return s;
    }

    // "grounded", "!grounded", "grounded == false", "speed > 0.5", "level == 2", "death".
    AnimCondition readCondition(const json& j, const std::string& where) const {
        std::string s = text(j, where + " condition");
        std::string w = where + ", condition \"" + s + "\"";
        std::istringstream in(s);
        // The parts are split at spaces, so "speed > 0.5" gives three words, while "speed>0.5" is
        // one word and fails as an unknown parameter. Anything caught in extra is one word too
        // many.
        std::string name, op, value, extra;
        in >> name >> op >> value >> extra;
        bool negated = !name.empty() && name[0] == '!';
        if (negated) name.erase(0, 1);
        // Refuses an empty name (also a lone "!"), a fourth word, an operator without a value, and
        // "!" combined with a comparison.
        if (name.empty() || !extra.empty() || (op.empty() != value.empty()) || (negated && !op.empty()))
            fail(w + ": expected NAME, !NAME or NAME OP VALUE");
        AnimCondition c;
        c.param = c_.findParam(name);
        if (c.param < 0) fail(w + ": unknown parameter '" + name + "'");
        const AnimParamType type = c_.params_[static_cast<size_t>(c.param)].type;
        auto parseNumber = [&](bool integer) {
            try {
                size_t used = 0;
                // stof stops at the first character it cannot use, so "0.5s" would pass as 0.5;
                // comparing used with the whole size catches that.
                float v = std::stof(value, &used);
                // Thrown only to reach the handler below, so that leftovers, fractions and stof's
                // own failures share one message. For an int, "2.0" is accepted and "2.5" is not.
                if (used != value.size() || (integer && v != std::floor(v))) throw std::invalid_argument(value);
                return v;
            } catch (const std::exception&) {
                fail(w + ": '" + value + "' is not " + (integer ? "an integer" : "a number"));
            }
        };
        switch (type) {
            case AnimParamType::Trigger:
                if (!op.empty() || negated) fail(w + ": a trigger is tested by its name alone");
                c.op = AnimCondition::Op::IsSet;
                break;
            case AnimParamType::Bool:
                // conditionsHold reads a bool as 1 or 0. A bare "grounded" therefore becomes == 1
                // and "!grounded" == 0, unless an operator below replaces both fields.
                c.op = AnimCondition::Op::Equal;
                c.value = negated ? 0.f : 1.f;
                if (!op.empty()) {
                    if (op != "==" && op != "!=") fail(w + ": a bool is compared with == or !=");
                    if (value != "true" && value != "false") fail(w + ": a bool compares with true or false");
                    c.op = op == "==" ? AnimCondition::Op::Equal : AnimCondition::Op::NotEqual;
                    c.value = value == "true" ? 1.f : 0.f;
                }
                break;
            case AnimParamType::Float:
                // A bare name has an empty operator and is refused here too; only bools and
                // triggers can be tested by name alone.
                if (op != ">" && op != "<") fail(w + ": a float is compared with > or <");
                c.op = op == ">" ? AnimCondition::Op::Greater : AnimCondition::Op::Less;
                c.value = parseNumber(false);
                break;
            case AnimParamType::Int:
                if (op == "==")
                    c.op = AnimCondition::Op::Equal;
                else if (op == "!=")
                    c.op = AnimCondition::Op::NotEqual;
                else if (op == ">")
                    c.op = AnimCondition::Op::Greater;
                else if (op == "<")
                    c.op = AnimCondition::Op::Less;
                else
                    fail(w + ": an int is compared with ==, !=, > or <");
                c.value = parseNumber(true);
                break;
        }
        return c;
    }

    // Needs the layer's complete list of states, since both ends are stored as indices into it.
    AnimTransition readTransition(const json& j, const AnimLayer& layer, const std::string& layerWhere) const {
        if (!j.is_object() || !j.contains("from") || !j.contains("to"))
            fail(layerWhere + ": a transition needs \"from\" and \"to\"");
        std::string from = text(j["from"], layerWhere + " transition from");
        std::string to = text(j["to"], layerWhere + " transition to");
        std::string where = layerWhere + ", transition '" + from + "' -> '" + to + "'";
        checkKeys(j, {"from", "to", "when", "exitTime", "toSelf"}, where);
        AnimTransition t;
        // -1 marks a transition from any state; the next line keeps an unknown name, which also
        // gives -1, from passing as one.
        t.from = from == "*" ? -1 : layer.findState(from);
        if (from != "*" && t.from < 0) fail(where + ": no state named '" + from + "'");
        t.to = layer.findState(to);
        if (t.to < 0) fail(where + ": no state named '" + to + "'");
        if (j.contains("when")) {
            // With a list, all conditions must hold together.
            const json& when = j["when"];
            if (when.is_string())
                t.conditions.push_back(readCondition(when, where));
            else if (when.is_array())
                for (const json& c : when) t.conditions.push_back(readCondition(c, where));
            else
                fail(where + ": \"when\" must be a condition or a list of them");
        }
        if (j.contains("exitTime")) {
            const json& e = j["exitTime"];
            // true means after one full play and false means no exit time. A number counts plays:
            // 0.5 is halfway, and 2 is the end of the second play, as a layer's time is not
            // wrapped.
            if (e.is_boolean())
                t.exitTime = e.get<bool>() ? 1.f : -1.f;
            else
                t.exitTime = number(e, where + " exitTime");
            // Only numbers are tested, because false has just been stored as -1 on purpose.
            if (e.is_number() && t.exitTime < 0) fail(where + ": exitTime must not be negative");
        }
        // With neither, the transition would fire as soon as its state was entered.
        if (t.conditions.empty() && t.exitTime < 0) fail(where + ": needs conditions (\"when\") or an exit time");
        if (j.contains("toSelf")) {
            if (!j["toSelf"].is_boolean()) fail(where + ": \"toSelf\" must be true or false");
            // Matters for transitions from "*": without it, one that leads to the current state is
            // passed over.
            t.toSelf = j["toSelf"].get<bool>();
        }
        return t;
    }

    // Reads the states first, then the default and the transitions, which refer to states by name.
    AnimLayer readLayer(const json& j, bool first) {
        std::string where = "layer " + std::to_string(c_.layers_.size());
        if (!j.is_object()) fail(where + " must be an object");
        AnimLayer layer;
        if (j.contains("name")) layer.name = text(j["name"], where + " name");
        if (!layer.name.empty()) where = "layer '" + layer.name + "'";
        checkKeys(j, {"name", "weight", "default", "states", "transitions"}, where);
        // Animator shows the highest layer with a weight of at least 0.5, so unless the document
        // says otherwise only the base layer shows until a weight is raised.
        layer.weight = first ? 1.f : 0.f;
        if (j.contains("weight")) layer.weight = number(j["weight"], where + " weight");
        if (!j.contains("states") || !j["states"].is_array() || j["states"].empty())
            fail(where + " needs a non-empty \"states\" list");
        for (const json& s : j["states"]) {
            layer.states.push_back(readState(s, where));
            // findState returns the first match, so a repeated name yields an index below that of
            // the state just added.
            if (layer.findState(layer.states.back().name) != static_cast<int>(layer.states.size()) - 1)
                fail(where + ": two states named '" + layer.states.back().name + "'");
        }
        if (j.contains("default")) {
            std::string d = text(j["default"], where + " default");
            layer.defaultState = layer.findState(d);
            if (layer.defaultState < 0) fail(where + ": default state '" + d + "' does not exist");
        }
        // One list per state, even if empty, because Animator indexes this by state number without
        // a check.
        layer.stateTransitions.resize(layer.states.size());
        if (j.contains("transitions")) {
            if (!j["transitions"].is_array()) fail(where + ": \"transitions\" must be a list");
            for (const json& tj : j["transitions"]) {
                AnimTransition t = readTransition(tj, layer, where);
                // Written order is priority: the animator takes the first transition that can
                // fire, trying those from "*" before the state's own. The two kinds are stored
                // apart, and stateTransitions holds indices into transitions only.
                if (t.from < 0) {
                    layer.anyTransitions.push_back(std::move(t));
                } else {
                    layer.stateTransitions[static_cast<size_t>(t.from)].push_back(
                        static_cast<int>(layer.transitions.size()));
                    layer.transitions.push_back(std::move(t));
                }
            }
        }
        return layer;
    }

    AnimatorController& c_;
    std::string file_;
    // The controller's sheet, used by clips that name none; empty when there is none.
    std::string sheet_;
    // Clip names are needed only while reading; the finished states hold indices.
    std::unordered_map<std::string, int> clipIndex_;
};

namespace {
// Keyed by the path the caller asked for, so two spellings of one file load as two controllers.
std::unordered_map<std::string, std::shared_ptr<AnimatorController>>& cache() {
    static std::unordered_map<std::string, std::shared_ptr<AnimatorController>> controllers;
    return controllers;
}

// Frames of a sheet that exists must lie within it; a missing sheet is reported by the sprite
// loader when a frame is first shown.
void checkFramesInSheets(const AnimatorController& controller, const std::string& file) {
    for (const AnimClip& clip : controller.clips())
        for (size_t i = 0; i < clip.frames.size(); ++i) {
            const FrameRef& f = clip.frames[i];
            // Covers sheets that cannot be found; one that is found but yields no sheet object is
            // passed over by the null test below.
            if (findContentFile(f.sheet, {".png", ""}).empty()) continue;
            auto sheet = SpriteSheet::loadResource(f.sheet);
            if (sheet && f.index >= static_cast<int>(sheet->size()))
                throw DataError(file, "clip '" + clip.name + "' frame " + std::to_string(i) + ": sprite " +
                                          std::to_string(f.index) + " is outside the sheet " + f.sheet + " of " +
                                          std::to_string(sheet->size()) + " sprites");
        }
}
}  // namespace

// Builds a controller from text alone, without the cache or the sheet check, which loadResource
// adds. The file name serves for messages and as the path until loadResource replaces it.
std::shared_ptr<AnimatorController> AnimatorController::parse(const std::string& text, const std::string& file) {
    const json doc = parseContentJson(text, file);
    auto controller = std::make_shared<AnimatorController>();
    controller->path_ = file;
    try {
        // The library's own exceptions are turned into DataError below, so they carry the file
        // name as well; the reader's errors pass through unchanged.
        ControllerReader(*controller, file).read(doc);
    } catch (const json::exception& e) {
        throw DataError(file, e.what());
    }
    return controller;
}

// Everyone who asks for the same path shares one controller, so it must not be changed after
// loading. A missing file is not remembered and is searched for again on the next call.
std::shared_ptr<AnimatorController> AnimatorController::loadResource(const std::string& path) {
    if (auto it = cache().find(path); it != cache().end()) return it->second;
    auto file = findContentFile(path, {".json", ""});
    if (file.empty()) return nullptr;
    std::string why;
    const std::optional<std::string> text = readRegularFile(file, &why);
    if (!text) throw DataError(file.string(), why);
    auto controller = parse(*text, file.string());
    checkFramesInSheets(*controller, file.string());
    // While parsing and checking, the path was the file on disk; from here on it is the resource
    // path, which Animator prints in its warnings.
    controller->path_ = path;
    // Stored only after both steps that can throw, so a faulty document is read again on the next
    // request.
    cache()[path] = controller;
    return controller;
}

// Controllers still held by animators stay alive through their shared pointers; the next load of a
// path creates a separate object.
void AnimatorController::clearCache() { cache().clear(); }

}  // namespace engine
