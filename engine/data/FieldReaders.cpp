#include "engine/data/FieldReaders.h"

#include <cmath>
#include <limits>

#include "engine/data/DataError.h"

namespace engine {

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
        auto action = std::move(deferred_[i]);
        action();
    }
    deferred_.clear();
}

void LoadContext::fail(const std::string& what) const { throw DataError(file_, what); }

namespace {
// A number too large for its field would turn into infinity or a wrapped integer unseen: it is
// refused here instead, naming the value.
double finiteNumber(const nlohmann::json& j, LoadContext& ctx, double limit) {
    if (!j.is_number()) ctx.fail("expected a number, got " + j.dump());
    const double v = j.get<double>();
    if (!std::isfinite(v) || std::fabs(v) > limit) ctx.fail("number out of range: " + j.dump());
    return v;
}

float number(const nlohmann::json& j, LoadContext& ctx) {
    return static_cast<float>(finiteNumber(j, ctx, std::numeric_limits<float>::max()));
}
}  // namespace

void readField(const nlohmann::json& j, bool& out, LoadContext& ctx) {
    if (j.is_boolean()) out = j.get<bool>();
    else if (j.is_number_integer()) out = j.get<int>() != 0;
    else ctx.fail("expected true or false, got " + j.dump());
}

void readField(const nlohmann::json& j, int& out, LoadContext& ctx) {
    if (!j.is_number()) ctx.fail("expected a whole number, got " + j.dump());
    if (j.is_number_unsigned() ? j.get<unsigned long long>() > unsigned(std::numeric_limits<int>::max())
                               : j.is_number_integer() ? j.get<long long>() < std::numeric_limits<int>::min() ||
                                                              j.get<long long>() > std::numeric_limits<int>::max()
                                                        : !(std::fabs(j.get<double>()) < 2147483648.0))
        ctx.fail("whole number out of range: " + j.dump());
    out = j.is_number_float() ? static_cast<int>(j.get<double>()) : static_cast<int>(j.get<long long>());
}

void readField(const nlohmann::json& j, float& out, LoadContext& ctx) { out = number(j, ctx); }
void readField(const nlohmann::json& j, double& out, LoadContext& ctx) {
    out = finiteNumber(j, ctx, std::numeric_limits<double>::max());
}

void readField(const nlohmann::json& j, std::string& out, LoadContext& ctx) {
    if (!j.is_string()) ctx.fail("expected text, got " + j.dump());
    out = j.get<std::string>();
}

void readField(const nlohmann::json& j, Vec2& out, LoadContext& ctx) {
    if (!j.is_array() || j.size() < 2) ctx.fail("expected [x, y], got " + j.dump());
    out = {number(j[0], ctx), number(j[1], ctx)};
}

void readField(const nlohmann::json& j, Vec3& out, LoadContext& ctx) {
    if (!j.is_array() || j.size() < 2) ctx.fail("expected [x, y, z], got " + j.dump());
    out = {number(j[0], ctx), number(j[1], ctx), j.size() > 2 ? number(j[2], ctx) : 0.0f};
}

void readField(const nlohmann::json& j, Color& out, LoadContext& ctx) {
    if (j.is_string()) {
        std::string s = j.get<std::string>();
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
    if (!j.is_array() || j.size() < 3) ctx.fail("expected a colour, got " + j.dump());
    out = {number(j[0], ctx), number(j[1], ctx), number(j[2], ctx), j.size() > 3 ? number(j[3], ctx) : 1.0f};
}

void readField(const nlohmann::json& j, Rect& out, LoadContext& ctx) {
    if (!j.is_array() || j.size() != 4) ctx.fail("expected [x, y, w, h], got " + j.dump());
    out = {number(j[0], ctx), number(j[1], ctx), number(j[2], ctx), number(j[3], ctx)};
}

void readField(const nlohmann::json& j, Node*& out, LoadContext& ctx) {
    out = nullptr;
    if (j.is_null()) return;
    if (!j.is_string()) ctx.fail("an object reference must be a path, got " + j.dump());
    std::string path = j.get<std::string>();
    ctx.defer([&out, path, &ctx] { out = ctx.resolve(path); });
}

void readField(const nlohmann::json& j, Ref<Node>& out, LoadContext& ctx) {
    out = nullptr;
    if (j.is_null()) return;
    if (!j.is_string()) ctx.fail("an object reference must be a path, got " + j.dump());
    std::string path = j.get<std::string>();
    ctx.defer([&out, path, &ctx] { out = Ref<Node>(ctx.resolve(path)); });
}

}  // namespace engine
