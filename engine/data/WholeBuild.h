#pragma once
// What the JSON builder and a template's plan share: an object tree is built whole or not at all,
// and only a whole one wakes.
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/data/FieldReaders.h"

namespace engine {

/// Runs build() (it makes the tree through builder and returns its root) and the file's deferred
/// reads; when either fails, builder.discard() takes away what was made, never woken, and a JSON
/// error is reported naming the file. A whole tree gets its world position (when one is given)
/// before its components wake.
template <class Builder, class Build>
Node* buildWholeThenWake(Builder& builder, Build&& build, Node* parent, LoadContext& ctx,
                         const std::vector<Component*>& created, const Vec3* position) {
    Node* root = nullptr;
    try {
        root = build();
        if (parent) ctx.roots.push_back(root);
        ctx.runDeferred();
    } catch (const nlohmann::json::exception& e) {
        builder.discard();
        ctx.fail(e.what());
    } catch (...) {
        builder.discard();
        throw;
    }
    if (position && root) root->setPosition(*position);
    Scene::wakeComponents(created);
    return root;
}

}  // namespace engine
