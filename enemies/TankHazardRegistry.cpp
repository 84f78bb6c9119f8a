#include "enemies/TankHazardRegistry.h"

#include <nlohmann/json.hpp>

#include "engine/anim/Animator.h"
#include "engine/data/ComponentRegistry.h"
#include "enemies/Bomb.h"
#include "enemies/BombHole.h"
#include "enemies/FireHorizontal.h"
#include "enemies/FlyingRock.h"
#include "enemies/Stone.h"
#include "enemies/StoneHoleManager.h"
#include "enemies/Tank_1.h"
#include "enemies/Tank_2.h"
#include "enemies/Tank_3.h"

namespace game {
namespace {

using engine::LoadContext;
using nlohmann::json;

// The scene fields every enemy shares live in the base, which field() cannot name through the
// derived type.
template <class T>
engine::ComponentDef<T> defineKind(const char* name) {
    auto def = engine::defineComponent<T>(name);
    def.custom("heath", [](T& e, const json& j, LoadContext& ctx) { engine::readField(j, e.heath, ctx); })
        .custom("_state", [](T& e, const json& j, LoadContext& ctx) { engine::readField(j, e._state, ctx); })
        .custom("prefabBullet", [](T& e, const json& j, LoadContext& ctx) { engine::readField(j, e.prefabBullet, ctx); })
        .custom("bulletPosition", [](T& e, const json& j, LoadContext& ctx) { engine::readField(j, e.bulletPosition, ctx); })
        .custom("numberBullet", [](T& e, const json& j, LoadContext& ctx) { engine::readField(j, e.numberBullet, ctx); })
        .custom("durationFile", [](T& e, const json& j, LoadContext& ctx) { engine::readField(j, e.durationFile, ctx); });
    return def;
}

}  // namespace

void registerTankAndHazardComponents() {
    static bool done = false;
    if (done) return;
    done = true;
    defineKind<Tank_1>("Tank_1").field("door1", &Tank_1::door1).field("gunAnimator", &Tank_1::gunAnimator);
    defineKind<Tank_2>("Tank_2").field("gun", &Tank_2::gun);
    defineKind<Tank_3>("Tank_3").field("gun", &Tank_3::gun);
    defineKind<Stone>("Stone").field("sourceTF", &Stone::sourceTF).field("startY", &Stone::startY).field("shadow", &Stone::shadow);
    defineKind<Bomb>("Bomb");
    defineKind<BombHole>("BombHole");
    defineKind<FireHorizontal>("FireHorizontal")
        .field("xMoves", &FireHorizontal::xMoves)
        .field("moveSpeed", &FireHorizontal::moveSpeed);
    engine::defineComponent<StoneHoleManager>("StoneHoleManager").field("stonePrefab", &StoneHoleManager::stonePrefab);
    engine::defineComponent<FlyingRock>("FlyingRock")
        .field("xMoves", &FlyingRock::xMoves)
        .field("moveSpeed", &FlyingRock::moveSpeed);
}

}  // namespace game
