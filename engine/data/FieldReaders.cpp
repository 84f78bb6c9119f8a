/*
 * Turns JSON values into C++ fields. The readField overloads check a value's kind and range, and
 * on a mismatch call the context's fail, which throws a DataError carrying the file and the
 * current field. Object references take two steps: the read stores null and defers a lookup, then
 * runDeferred resolves the path and writes the pointer. So runDeferred has to come after roots is
 * filled, while the context and the fields are still at the same addresses.
 */
#include "engine/data/FieldReaders.h"

#include <cmath>

#include "engine/data/DataError.h"
#include "engine/data/JsonText.h"

namespace engine {

// The part before the first slash picks a root and the rest goes to that root's find:
// "Hero/Top/Gun" looks for "Top/Gun" under "Hero". When roots share a name, one that lacks the
// rest of the path is passed over and the next is tried.
Node* LoadContext::resolve(const std::string& path) const {
    if (path.empty()) fail("empty object path");
    size_t slash = path.find('/');
    std::string first = path.substr(0, slash);
    for (Node* root : roots) {
        if (root->name() != first) continue;
        if (slash == std::string::npos) return root;
        if (Node* n = root->find(path.substr(slash + 1))) return n;
    }
    fail("no object at path '" + path + "'");
}

void LoadContext::runDeferred() {
    // Deferred actions may defer more (a list of references): run until none is left.
    for (size_t i = 0; i < deferred_.size(); ++i) {
        // Moved out before the call: an action that defers another grows the vector, which may
        // reallocate and destroy the function while it runs.
        auto action = std::move(deferred_[i]);
        action();
    }
    deferred_.clear();
}

std::string LoadContext::field() const {
    std::string name = field_.text;
    for (std::string_view piece : field_.pieces) name += piece;
    return name;
}

void LoadContext::defer(std::function<void()> action) {
    // Joined into a string of its own now, because the pieces are views that need only outlive
    // their FieldScope, and the action runs later.
    std::string name = field();
    if (name.empty()) {
        deferred_.push_back(std::move(action));
        return;
    }
    deferred_.push_back([this, name = std::move(name), action = std::move(action)] {
        // Sets the name again, so an error or a further defer inside the action carries the same
        // field.
        FieldScope scope(*this, name);
        action();
    });
}

void LoadContext::fail(const std::string& what) const {
    const std::string name = field();
    throw DataError(file_, name.empty() ? what : name + ": " + what);
}

namespace {
float number(const nlohmann::json& j, LoadContext& ctx) {
    float v = 0;
    if (!j.is_number()) ctx.fail("expected a number, got " + excerpt(j));
    if (!finiteFloat(j, v)) ctx.fail("the number " + excerpt(j) + " is out of range");
    return v;
}
}  // namespace

// Whole numbers count as flags, 0 as false and others as true; 1.0 is held as a float and is
// refused.
void readField(const nlohmann::json& j, bool& out, LoadContext& ctx) {
    if (j.is_boolean())
        out = j.get<bool>();
    else if (j.is_number_integer())
        out = j.get<long long>() != 0;
    else
        ctx.fail("expected true or false, got " + excerpt(j));
}

void readField(const nlohmann::json& j, int& out, LoadContext& ctx) {
    if (!j.is_number()) ctx.fail("expected a whole number, got " + excerpt(j));
    if (!wholeInt(j, out)) ctx.fail("the number " + excerpt(j) + " is out of range");
}

void readIntWithin(const nlohmann::json& j, int& out, LoadContext& ctx, int lo, int hi) {
    int v = 0;
    readField(j, v, ctx);
    // Both bounds are allowed, and out is written only after the check, so a refused value leaves
    // it as it was.
    if (v < lo || v > hi)
        ctx.fail("is " + std::to_string(v) + ", it must be from " + std::to_string(lo) + " to " + std::to_string(hi));
    out = v;
}

void readField(const nlohmann::json& j, float& out, LoadContext& ctx) { out = number(j, ctx); }
void readField(const nlohmann::json& j, double& out, LoadContext& ctx) {
    if (!j.is_number()) ctx.fail("expected a number, got " + excerpt(j));
    out = j.get<double>();
    if (!std::isfinite(out)) ctx.fail("the number " + excerpt(j) + " is out of range");
}

void readField(const nlohmann::json& j, std::string& out, LoadContext& ctx) {
    if (!j.is_string()) ctx.fail("expected text, got " + excerpt(j));
    out = j.get<std::string>();
}

void readField(const nlohmann::json& j, Vec2& out, LoadContext& ctx) {
    if (!j.is_array() || j.size() < 2) ctx.fail("expected [x, y], got " + excerpt(j));
    out = {number(j[0], ctx), number(j[1], ctx)};
}

void readField(const nlohmann::json& j, Vec3& out, LoadContext& ctx) {
    if (!j.is_array() || j.size() < 2) ctx.fail("expected [x, y, z], got " + excerpt(j));
    // z may be left out and is then 0: [3, 4] gives (3, 4, 0).
    out = {number(j[0], ctx), number(j[1], ctx), j.size() > 2 ? number(j[2], ctx) : 0.0f};
}

void readField(const nlohmann::json& j, Color& out, LoadContext& ctx) {
    if (j.is_string()) {
        std::string s = j.get<std::string>();
        // The length is settled first, so s[0] and the two-digit pairs below stay inside the text.
        // "#ff8000" gives 1, 128/255 (about 0.5), 0 and alpha 1.
        if (s.size() != 7 && s.size() != 9) ctx.fail("expected #rrggbb or #rrggbbaa, got " + s);
        if (s[0] != '#') ctx.fail("expected #rrggbb or #rrggbbaa, got " + s);
        auto channel = [&](size_t at) {
            try {
                return static_cast<float>(std::stoi(s.substr(at, 2), nullptr, 16)) / 255.0f;
            } catch (const std::exception&) {
                ctx.fail("bad colour " + s);
            }
        };
        out = {channel(1), channel(3), channel(5), s.size() == 9 ? channel(7) : 1.0f};
        return;
    }
    if (!j.is_array() || j.size() < 3) ctx.fail("expected a colour, got " + excerpt(j));
    out = {number(j[0], ctx), number(j[1], ctx), number(j[2], ctx), j.size() > 3 ? number(j[3], ctx) : 1.0f};
}

void readField(const nlohmann::json& j, Rect& out, LoadContext& ctx) {
    if (!j.is_array() || j.size() != 4) ctx.fail("expected [x, y, w, h], got " + excerpt(j));
    out = {number(j[0], ctx), number(j[1], ctx), number(j[2], ctx), number(j[3], ctx)};
}

void readField(const nlohmann::json& j, Node*& out, LoadContext& ctx) {
    out = nullptr;
    if (j.is_null()) return;
    if (!j.is_string()) ctx.fail("an object reference must be a path, got " + excerpt(j));
    std::string path = j.get<std::string>();
    // out is captured by reference: moving or resizing what holds the field before runDeferred
    // would leave this write dangling.
    ctx.defer([&out, path, &ctx] { out = ctx.resolve(path); });
}

void readField(const nlohmann::json& j, Ref<Node>& out, LoadContext& ctx) {
    out = nullptr;
    if (j.is_null()) return;
    if (!j.is_string()) ctx.fail("an object reference must be a path, got " + excerpt(j));
    std::string path = j.get<std::string>();
    ctx.defer([&out, path, &ctx] { out = Ref<Node>(ctx.resolve(path)); });
}

}  // namespace engine
