/*
 * Binds the names and fields used in scene data to the boss, boss gun, level script and hit flash
 * classes, and reports the current fight as JSON. The boss types go through one shared template
 * that adds the fields every enemy part has, then chain their own; the level scripts and the flash
 * are defined directly. The dump works from whatever scene and game manager are active at the
 * time, and copes with either being absent.
 */
#include "bosses/BossRegistry.h"

#include <nlohmann/json.hpp>

#include "bosses/Boss_1.h"
#include "bosses/Boss_2.h"
#include "bosses/Boss_2_Gun.h"
#include "bosses/Boss_3.h"
#include "bosses/Boss_3_Gun.h"
#include "bosses/HitFlash.h"
#include "core/GameManager.h"
#include "core/Level.h"
#include "core/Level_1.h"
#include "core/Level_2.h"
#include "core/Level_3.h"
#include "engine/core/Scene.h"
#include "engine/anim/Animator.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/render/SpriteRenderer.h"

namespace game {
namespace {

using engine::LoadContext;
using nlohmann::json;

// The enemy fields live in the shared base; those field() reads as they are are named through it.
template <class T>
engine::ComponentDef<T> defineBossPart(const char* name) {
    // The definition is returned so that the caller can go on chaining the fields of its own type.
    // A field added here reaches all five boss types at once.
    auto def = engine::defineComponent<T>(name);
    def.field("heath", &Enemy::heath, 0, Enemy::kMaxHeath)
        .custom("prefabBullet",
                [](T& e, const json& j, LoadContext& ctx) { engine::readField(j, e.prefabBullet, ctx); })
        .custom("bulletPosition",
                [](T& e, const json& j, LoadContext& ctx) { engine::readField(j, e.bulletPosition, ctx); })
        .custom("durationFile",
                [](T& e, const json& j, LoadContext& ctx) { engine::readField(j, e.durationFile, ctx); });
    return def;
}

}  // namespace

void registerBossComponents() {
    // Set on the first call, so later calls return before defining any type a second time.
    static bool done = false;
    if (done) return;
    done = true;
    // Both health overrides accept 0, which Boss_1::start reads as keeping the value the part
    // already has.
    defineBossPart<Boss_1>("Boss_1")
        .field("gun1", &Boss_1::gun1)
        .field("gun2", &Boss_1::gun2)
        .field("main", &Boss_1::main)
        .field("gun1Bullet", &Boss_1::gun1Bullet)
        .field("gun2Bullet", &Boss_1::gun2Bullet)
        .field("bottomBody", &Boss_1::bottomBody)
        .field("gravities", &Boss_1::gravities)
        .field("cannonHeath", &Boss_1::cannonHeath, 0, Boss_1::kMaxHeath)
        .field("coreHeath", &Boss_1::coreHeath, 0, Boss_1::kMaxHeath);
    defineBossPart<Boss_2>("Boss_2")
        .field("guns", &Boss_2::guns)
        .field("deathGO", &Boss_2::deathGO)
        .field("center_1", &Boss_2::center_1)
        .field("center_2", &Boss_2::center_2);
    defineBossPart<Boss_2_Gun>("Boss_2_Gun").field("index", &Boss_2_Gun::index).field("speed", &Boss_2_Gun::speed);
    defineBossPart<Boss_3>("Boss_3")
        .field("containSprite", &Boss_3::containSprite)
        .field("guns", &Boss_3::guns)
        .field("paths", &Boss_3::paths)
        .field("runnerGate", &Boss_3::runnerGate)
        .field("door", &Boss_3::door)
        .field("doorPosition", &Boss_3::doorPosition)
        .field("turretHeath", &Boss_3::turretHeath)
        .field("gateHits", &Boss_3::gateHits);
    defineBossPart<Boss_3_Gun>("Boss_3_Gun").field("gunAnimator", &Boss_3_Gun::gunAnimator);
    // The level scripts and HitFlash take no shared enemy fields, so they bypass defineBossPart.
    engine::defineComponent<Level_1>("Level_1")
        .field("waterEffect", &Level_1::waterEffect)
        .field("bridge1", &Level_1::bridge1)
        .field("bridge2", &Level_1::bridge2);
    engine::defineComponent<Level_2>("Level_2");
    engine::defineComponent<Level_3>("Level_3");
    engine::defineComponent<HitFlash>("HitFlash").field("target", &HitFlash::target).field("frames", &HitFlash::frames);
}

void WriteBossDump(json& out) {
    // The search is by the base class, so one lookup serves all the boss kinds.
    engine::Scene* scene = engine::Scene::active();
    Boss* boss = scene ? scene->findComponent<Boss>() : nullptr;
    if (!boss) {
        // An explicit null keeps the key in the dump, so a reader can tell that there is no boss.
        out["boss"] = nullptr;
    } else {
        json parts = json::array();
        // The order is the one Parts gives, which for Boss_1 is core, first cannon, second cannon.
        // A boss that does not override Parts yields an empty array.
        for (Enemy* part : boss->Parts())
            parts.push_back(
                {{"name", part->node().name()}, {"heath", part->Heath()}, {"state", ToString(part->State())}});
        out["boss"] = {{"kind", boss->typeName()},
                       {"state", ToString(boss->State())},
                       {"heath", boss->Heath()},
                       {"begun", boss->Begun()},
                       {"parts", parts}};
    }
    // The level script is taken from the game manager, not searched for in the scene, so it is
    // also null while no manager exists.
    Level* level = GameManager::Instance ? GameManager::Instance->Level : nullptr;
    if (!level) {
        out["level"] = nullptr;
        return;
    }
    out["level"] = {{"kind", level->typeName()}, {"bossLock", level->BossLocked()}, {"maxRunner", level->MaxRunner()}};
}

}  // namespace game
