#pragma once
// The scene fields every enemy kind shares. They live in the base, so each kind's registration
// starts from this.
#include <nlohmann/json.hpp>

#include "engine/data/ComponentRegistry.h"
#include "engine/data/FieldReaders.h"
#include "enemies/Enemy.h"

namespace game {

/// Registers kind T under name with the base's fields; the kind's own follow by chaining.
template <class T>
engine::ComponentDef<T> defineEnemy(const char* name) {
    using engine::LoadContext;
    using nlohmann::json;
    auto def = engine::defineComponent<T>(name);
    def.field("heath", &game::Enemy::heath, 0, game::Enemy::kMaxHeath)
        .custom("_state", [](T& e, const json& j, LoadContext& ctx) { engine::readField(j, e._state, ctx); })
        .custom("prefabBullet",
                [](T& e, const json& j, LoadContext& ctx) { engine::readField(j, e.prefabBullet, ctx); })
        .custom("bulletPosition",
                [](T& e, const json& j, LoadContext& ctx) { engine::readField(j, e.bulletPosition, ctx); })
        .field("numberBullet", &game::Enemy::numberBullet)
        .custom("durationFile",
                [](T& e, const json& j, LoadContext& ctx) { engine::readField(j, e.durationFile, ctx); });
    return def;
}

}  // namespace game
