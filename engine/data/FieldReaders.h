#pragma once
// How a JSON value becomes a field of each C++ type. Resource types (sprites, clips, templates ...)
// provide a static loadResource(path) and are written as their resource path. References to
// objects of the same file are written as paths from a root object ("Hero/Top/Gun"); a reference
// to a component is the path of its object, and the field's type picks the component.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Component.h"
#include "engine/core/Node.h"
#include "engine/data/JsonText.h"
#include "engine/math/Vec.h"

namespace engine {

class LoadContext {
public:
    explicit LoadContext(std::string file) : file_(std::move(file)) {}
    const std::string& file() const { return file_; }
    /// The roots that paths start from: the file's top-level objects.
    std::vector<Node*> roots;
    /// The node at a path, or a DataError naming the file and the path.
    Node* resolve(const std::string& path) const;
    /// Runs after every object of the file exists (references are resolved then); an error it
    /// raises names the field that was being read when it was deferred.
    void defer(std::function<void()> action);
    void runDeferred();
    /// Throws a DataError naming the file and the field being read ("'Hero' position: ...").
    [[noreturn]] void fail(const std::string& what) const;
    /// The field being read, for error messages; empty outside of one.
    std::string field() const;
    /// Reads on outside of any field (the error that follows names none).
    void clearField() { field_ = {}; }

private:
    friend class FieldScope;
    // The field's name in pieces, joined only when an error or a deferred read needs it (most
    // fields read without one, many times a second when templates are made).
    struct FieldName {
        std::string_view pieces[6];
        std::string text;  // a name kept whole (a deferred read's)
    };
    FieldName field_;
    std::string file_;
    std::vector<std::function<void()>> deferred_;
};

/// Names a field in the context's errors while one is read. The pieces must outlive the scope.
class FieldScope {
public:
    FieldScope(LoadContext& ctx, std::string field) : ctx_(ctx), saved_(std::move(ctx.field_)) {
        ctx.field_ = {};
        ctx.field_.text = std::move(field);
    }
    FieldScope(LoadContext& ctx, std::string_view a, std::string_view b, std::string_view c = {},
               std::string_view d = {}, std::string_view e = {}, std::string_view f = {})
        : ctx_(ctx), saved_(std::move(ctx.field_)) {
        ctx.field_ = {{a, b, c, d, e, f}, {}};
    }
    ~FieldScope() { ctx_.field_ = std::move(saved_); }
    FieldScope(const FieldScope&) = delete;
    FieldScope& operator=(const FieldScope&) = delete;

private:
    LoadContext& ctx_;
    LoadContext::FieldName saved_;
};

void readField(const nlohmann::json& j, bool& out, LoadContext& ctx);
void readField(const nlohmann::json& j, int& out, LoadContext& ctx);
void readField(const nlohmann::json& j, float& out, LoadContext& ctx);
void readField(const nlohmann::json& j, double& out, LoadContext& ctx);
void readField(const nlohmann::json& j, std::string& out, LoadContext& ctx);
void readField(const nlohmann::json& j, Vec2& out, LoadContext& ctx);
void readField(const nlohmann::json& j, Vec3& out, LoadContext& ctx);
/// [r, g, b, a] from 0 to 1, or "#rrggbb" / "#rrggbbaa".
void readField(const nlohmann::json& j, Color& out, LoadContext& ctx);
void readField(const nlohmann::json& j, Rect& out, LoadContext& ctx);
void readField(const nlohmann::json& j, Node*& out, LoadContext& ctx);
void readField(const nlohmann::json& j, Ref<Node>& out, LoadContext& ctx);

/// A whole number from lo to hi; an error naming the field and both bounds otherwise. For
/// counts the game's design bounds (a bridge's planks, an enemy's health).
void readIntWithin(const nlohmann::json& j, int& out, LoadContext& ctx, int lo, int hi);

template <class E>
requires std::is_enum_v<E>
void readField(const nlohmann::json& j, E& out, LoadContext& ctx) {
    int v = 0;
    readField(j, v, ctx);
    out = static_cast<E>(v);
}

template <class C>
requires std::is_base_of_v<Component, C>
void readField(const nlohmann::json& j, C*& out, LoadContext& ctx) {
    out = nullptr;
    if (j.is_null()) return;
    if (!j.is_string()) ctx.fail("a component reference must be a path, got " + excerpt(j));
    std::string path = j.get<std::string>();
    ctx.defer([&out, path, &ctx] {
        Node* n = ctx.resolve(path);
        out = n->getComponent<C>();
        if (!out) ctx.fail("object '" + path + "' has no component of the referenced type");
    });
}

template <class C>
requires std::is_base_of_v<Component, C>
void readField(const nlohmann::json& j, Ref<C>& out, LoadContext& ctx) {
    out = nullptr;
    if (j.is_null()) return;
    if (!j.is_string()) ctx.fail("a component reference must be a path, got " + excerpt(j));
    std::string path = j.get<std::string>();
    ctx.defer([&out, path, &ctx] {
        C* c = ctx.resolve(path)->getComponent<C>();
        if (!c) ctx.fail("object '" + path + "' has no component of the referenced type");
        out = Ref<C>(c);
    });
}

/// A resource, written as its path; null leaves it empty.
template <class R>
requires requires(const std::string& p) { R::loadResource(p); }
void readField(const nlohmann::json& j, std::shared_ptr<R>& out, LoadContext& ctx) {
    if (j.is_null()) {
        out.reset();
        return;
    }
    if (!j.is_string()) ctx.fail("a resource path must be text, got " + excerpt(j));
    out = R::loadResource(j.get<std::string>());
    if (!out) ctx.fail("missing resource '" + j.get<std::string>() + "'");
}

template <class T>
void readField(const nlohmann::json& j, std::vector<T>& out, LoadContext& ctx) {
    if (!j.is_array()) ctx.fail("expected a list, got " + excerpt(j));
    out.clear();
    out.resize(j.size());  // sized once: deferred references write into these slots
    for (size_t i = 0; i < j.size(); ++i) readField(j[i], out[i], ctx);
}

}  // namespace engine
