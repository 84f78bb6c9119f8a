/*
 * Runs a boss made of two cannons and a core, each with its own health. start hooks up the
 * callbacks, and Begin wakes the parts and schedules each cannon's first "fire" trigger. The
 * cannon's animation event then calls Attack, which shoots and schedules the next trigger, so the
 * cycle feeds itself until the state leaves Live. A dying part reports to Death: a cannon is
 * merely wrecked, while the core ends the level.
 */
#include "bosses/Boss_1.h"

#include "core/GameManager.h"
#include "core/Utils.h"
#include "engine/anim/Animator.h"
#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/data/DataError.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "enemies/EnemyAttaked.h"
#include "enemies/EnemyBulletBig.h"
#include "enemies/Explosive.h"
#include "scenery/AnimationEvent.h"

namespace game {

// Throws on the first missing piece, naming the scene file, or the node if it has no scene. start
// and Attack use the cannons, core and muzzles without null checks, so they rely on this having
// passed.
void Boss_1::CheckSceneValues() const {
    Boss::CheckSceneValues();
    const std::string file = node().scene() ? "Scenes/" + node().scene()->name() + ".json" : node().name();
    auto need = [&](bool ok, const char* what) {
        if (!ok) throw engine::DataError(file, std::string("Boss_1 on '") + node().name() + "' needs " + what);
    };
    need(gun1 && gun2, "both cannons' animators (gun1, gun2)");
    need(gun1 && gun1->node().getComponent<EnemyAttaked>() && gun2 && gun2->node().getComponent<EnemyAttaked>(),
         "an EnemyAttaked on each cannon");
    need(main && main->getComponent<EnemyAttaked>(), "a core (main) with an EnemyAttaked");
    need(gun1Bullet && gun2Bullet, "both muzzles (gun1Bullet, gun2Bullet)");
    // Fire draws a random entry for each shell, so the list must hold at least one.
    need(!gravities.empty(), "at least one value in gravities");
    need(prefabBullet != nullptr, "a shell template (prefabBullet)");
    need(cannonHeath >= 0 && coreHeath >= 0, "cannonHeath and coreHeath of 0 (the parts' own) or more");
}

EnemyAttaked* Boss_1::part(engine::Node* n) const { return n ? n->getComponent<EnemyAttaked>() : nullptr; }

// Core first, then the cannons; missing ones are skipped. Once the core has blown up and main is
// null, the list holds just the cannons.
std::vector<Enemy*> Boss_1::Parts() const {
    std::vector<Enemy*> parts;
    for (engine::Node* n : {main.get(), gun1 ? &gun1->node() : nullptr, gun2 ? &gun2->node() : nullptr})
        if (EnemyAttaked* p = part(n)) parts.push_back(p);
    return parts;
}

void Boss_1::start() {
    _state = StateEnum::Sleep;
    // Replaces any value read from the scene file. Attack uses it as the pause before the next
    // trigger.
    durationFile = 2;
    for (engine::Node* n : {&gun1->node(), &gun2->node(), main.get()})
        part(n)->DeathAction([this](EnemyAttaked& p) { Death(p); });
    // Zero leaves the parts' own health alone; 50 would give each cannon 50.
    if (cannonHeath > 0) part(&gun1->node())->heath = part(&gun2->node())->heath = cannonHeath;
    if (coreHeath > 0) part(main.get())->heath = coreHeath;
    // The shot is tied to the animation event rather than to the trigger, so the shell leaves at
    // the event's moment in the animation.
    if (auto* event = gun1->node().getComponent<AnimationEvent>()) event->Action = [this] { Attack(gun1, 0); };
    if (auto* event = gun2->node().getComponent<AnimationEvent>()) event->Action = [this] { Attack(gun2, 0); };
    gun2->setLayerWeight(1, 1);
}

void Boss_1::Begin() {
    if (!MarkBegun()) return;
    _state = StateEnum::Live;
    // The cast holds because Parts collects nothing but EnemyAttaked components.
    for (Enemy* p : Parts()) static_cast<EnemyAttaked*>(p)->Begin();
    // The different first delays, 1 and 1.5, keep the cannons out of step; after that both wait
    // the same durationFile between shots.
    BeginAttack(gun1, 1);
    BeginAttack(gun2, 1.5f);
}

void Boss_1::BeginAttack(engine::Animator* animator, float delay) {
    CallFunc(delay, [this, animator] {
        // The state is tested when the delay ends, not when it is set, so a trigger still pending
        // when the core dies does nothing.
        if (animator && _state == StateEnum::Live) animator->setTrigger("fire");
    });
}

void Boss_1::Attack(engine::Animator* animator, float rotate) {
    // The muzzle is picked by node name: any name other than "Gun1" uses the second one, so
    // renaming that node in the scene moves its shots.
    engine::Node* muzzle = animator->node().name() == "Gun1" ? gun1Bullet : gun2Bullet;
    const int degrees = engine::Random::range(kAngleMin, kAngleEnd);
    const engine::Vec2 speed = Utils::GetSpeed({kShellSpeed, 0}, static_cast<float>(degrees));
    Fire(muzzle->position().xy(), speed, 0, 1.2f, rotate);
    // Scheduled even if Fire returned null, so a cannon that was off screen keeps cycling and
    // shoots once the boss is in view.
    BeginAttack(animator, durationFile);
}

EnemyBulletN* Boss_1::Fire(engine::Vec2 pos, engine::Vec2 speed, float angle, float scale, float) {
    // Tests the boss's own node, not the muzzle, so both cannons are held back together.
    if (!Utils::IsOnScreen(node(), {1.1f, 1.1f}) || !prefabBullet) return nullptr;
    engine::Node* shot = prefabBullet->instantiate(engine::Vec3{pos.x, pos.y, -3});
    shot->setLocalEulerAngles({0, 0, angle});
    shot->setLocalScale({scale, scale, scale});
    auto* shell = shot->getComponent<EnemyBulletBig>();
    if (!shell) return nullptr;
    shell->Velocity(speed);
    // Each shell gets its own random gravity, so two shots at the same angle can fly different
    // arcs.
    shell->Gravity(Utils::Random(gravities));
    return shell;
}

void Boss_1::wreck(engine::Animator* cannon) {
    // The explosion outlives the boss when the scene moves on first: it reaches both as handles.
    engine::Ref<engine::Node> self(&node());
    engine::Ref<engine::Animator> gun(cannon);
    Explosive::Create(cannon->node(), {-1, -0.3f}, {0.5f, 0.3f}, 4, 0.2f, [this, self, gun] {
        // Must come before any member is touched, since this is no longer valid once the node is
        // gone.
        if (!self) return;
        if (engine::Animator* g = gun.get()) g->setTrigger("death");
        // The first lost cannon leaves the hull scorched (the wreck comes only with the core).
        const auto sprites = engine::Sprite::loadAll("Images/Games/Enemies/boss_1");
        if (!bottomBody || !bottomBody->sprite || sprites.size() < 3) return;
        const engine::Rect& now = bottomBody->sprite->rect;
        // Swaps only while the hull still shows the first sprite, so the second cannon's loss
        // changes nothing and the final wreck is not turned back into the scorched hull.
        if (now.x == sprites[0]->rect.x && now.y == sprites[0]->rect.y) bottomBody->sprite = sprites[1];
    });
}

// Parts are told apart by node address; whatever is not a cannon counts as the core.
void Boss_1::Death(EnemyAttaked& p) {
    if (&p.node() == &gun1->node() || &p.node() == &gun2->node()) {
        wreck(&p.node() == &gun1->node() ? gun1 : gun2);
        return;
    }
    // The core: the machine freezes the level while it goes up.
    GameManager::State = GameState::Wait;
    if (GameManager* manager = GameManager::Instance) manager->LevelFinish();
    // Stops both cannons' firing cycles through the check in BeginAttack.
    _state = StateEnum::Death;
    wreck(gun1);
    wreck(gun2);
    Explosive::Create(node(), {-2, -0.5f}, {2, 5}, 15, 0.1f, nullptr);
    engine::Ref<engine::Node> self(&node());
    Explosive::Create(*main, {-1, -1}, {1, 1}, 15, 0.1f, [this, self] {
        // Comes before the self check so that the clear screen appears even if the boss has
        // already been removed.
        if (GameManager* manager = GameManager::Instance) manager->ShowClear();
        if (!self) return;
        // The core is gone for good; nothing may reach it through main afterwards.
        if (engine::Node* core = main.get()) core->scene()->destroy(core);
        main = nullptr;
        const auto sprites = engine::Sprite::loadAll("Images/Games/Enemies/boss_1");
        if (bottomBody && sprites.size() > 2) bottomBody->sprite = sprites[2];
    });
}

}  // namespace game
