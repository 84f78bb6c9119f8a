/*
 * Ties scene data to the enemy kinds and reports on what is in play. registerEnemyComponents has
 * to run before a scene naming these kinds is loaded, since it binds type names and JSON field
 * names to members. Enemies go through defineEnemy, which supplies the base's fields first, and
 * shells through defineShell; the remaining kinds are registered directly. WriteEnemyDump needs
 * none of these definitions and reads the active scene alone.
 */
#include "enemies/EnemyRegistry.h"

#include <nlohmann/json.hpp>

#include "engine/core/Scene.h"
#include "engine/data/ComponentRegistry.h"
#include "enemies/EnemyFields.h"
#include "enemies/EnemyAttaked.h"
#include "enemies/EnemyBombBullet.h"
#include "enemies/EnemyBoss1Bullet.h"
#include "enemies/EnemyBulletBig.h"
#include "enemies/EnemyBulletN.h"
#include "enemies/EnemyEX.h"
#include "enemies/Explosive.h"
#include "enemies/EnemiesManager.h"
#include "enemies/Lie.h"
#include "enemies/Runner.h"
#include "enemies/RunnerGate.h"
#include "enemies/Sea.h"
#include "enemies/Spinner.h"

namespace game {

using engine::LoadContext;
using nlohmann::json;

// The shells' counterpart of defineEnemy. T needs velocity and angularVelocity, which the lambdas
// reach through T itself, so inherited members serve as well as its own. The definition is
// returned so that a kind can chain further fields.
template <class T>
engine::ComponentDef<T> defineShell(const char* name) {
    auto def = engine::defineComponent<T>(name);
    def.custom("velocity", [](T& b, const json& j, LoadContext& ctx) { engine::readField(j, b.velocity, ctx); })
        .custom("angularVelocity",
                [](T& b, const json& j, LoadContext& ctx) { engine::readField(j, b.angularVelocity, ctx); });
    return def;
}

void registerEnemyComponents() {
    static bool done = false;
    // Later calls end here, so no name is registered twice.
    if (done) return;
    done = true;
    defineEnemy<EnemyAttaked>("EnemyAttaked");
    // A numberBullet given in the scene does not last: Lie::start sets it to 1.
    defineEnemy<Lie>("Lie");
    // Runner::start draws durationFile anew from the two fire bounds, so these time its shots and
    // the base field does not.
    defineEnemy<Runner>("Runner")
        .field("speed", &Runner::speed)
        .field("feetTransform", &Runner::feetTransform)
        .field("nextTransform", &Runner::nextTransform)
        .custom("randomFireStart",
                [](Runner& r, const json& j, LoadContext& ctx) {
                    // The bound is private in Runner, so it is read into a local and passed on
                    // through the setter.
                    float v = 0;
                    engine::readField(j, v, ctx);
                    r.RandomFireStart(v);
                })
        .custom("randomFireDelta", [](Runner& r, const json& j, LoadContext& ctx) {
            float v = 0;
            engine::readField(j, v, ctx);
            r.RandomFireDelta(v);
        });
    defineEnemy<Sea>("Sea").field("topBody", &Sea::topBody).field("bottomBody", &Sea::bottomBody);
    defineEnemy<Spinner>("Spinner")
        .field("bulletPositions", &Spinner::bulletPositions)
        .field("_look", &Spinner::_look)
        .field("angle", &Spinner::angle)
        .field("OnOff", &Spinner::OnOff)
        .field("positionOff", &Spinner::positionOff);
    engine::defineComponent<EnemiesManager>("EnemiesManager")
        .field("prefabRunner", &EnemiesManager::prefabRunner)
        .field("RunnerFireTime", &EnemiesManager::RunnerFireTime)
        .field("RunnerFireDelta", &EnemiesManager::RunnerFireDelta);
    engine::defineComponent<RunnerGate>("RunnerGate").field("runnerTemplate", &RunnerGate::runnerTemplate);
    defineShell<EnemyBulletN>("EnemyBulletN");
    defineShell<EnemyBulletBig>("EnemyBulletBig").field("yValueEX", &EnemyBulletBig::yValueEX);
    defineShell<EnemyBombBullet>("EnemyBombBullet")
        .custom("yValueEX",
                [](EnemyBombBullet& b, const json& j, LoadContext& ctx) { engine::readField(j, b.yValueEX, ctx); });
    defineShell<EnemyBoss1Bullet>("EnemyBoss1Bullet")
        .custom("yValueEX",
                [](EnemyBoss1Bullet& b, const json& j, LoadContext& ctx) { engine::readField(j, b.yValueEX, ctx); });
    engine::defineComponent<Explosive>("Explosive");
    engine::defineComponent<EnemyEX>("EnemyEX");
}

void WriteEnemyDump(json& out) {
    engine::Scene* scene = engine::Scene::active();
    json enemies = json::array();
    size_t projectiles = 0;
    // Without an active scene both keys are still written, as an empty array and 0.
    if (scene) {
        for (Enemy* e : scene->findComponents<Enemy>()) {
            const engine::Vec3 p = e->node().position();
            enemies.push_back({{"kind", e->typeName()[0] ? e->typeName() : "Enemy"},
                               {"name", e->node().name()},
                               {"x", p.x},
                               {"y", p.y},
                               {"heath", e->Heath()},
                               {"state", ToString(e->State())}});
        }
        projectiles = scene->findComponents<EnemyBulletN>().size();
    }
    // Other entries of out are kept. It must be an object or null, since the JSON library throws
    // on a string key for other types.
    out["enemies"] = enemies;
    out["projectiles"] = projectiles;
}

}  // namespace game
