#include "enemies/Enemy.h"

#include "core/GameManager.h"
#include "core/Prefabs.h"
#include "core/Utils.h"
#include "engine/anim/Animator.h"
#include "engine/anim/Tween.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/physics/Body.h"

namespace game {

void Enemy::awake() {
    // Worth 100 points per unit of the health it was placed with.
    if (Score == 0) Score = heath * 100;
}

void Enemy::Heath(int value) {
    if (!IsAllowChangeHeath()) return;
    if (!Utils::IsOnScreen(node(), {1.1f, 1.1f})) return;
    heath = value;
    if (value <= 0) Death();
}

void Enemy::DeathAnim() {
    if (auto* animator = node().getComponent<engine::Animator>()) animator->setTrigger("death");
}

void Enemy::Death() {
    if (GameManager* manager = GameManager::Instance) manager->Score += Score;
    _state = StateEnum::Death;
    if (auto* body = node().getComponent<engine::Body>()) node().scene()->destroy(body);
    DeathAnim();
    const float sx = node().localScale().x;
    engine::Node* self = &node();
    engine::Tween::moveBy(node(), {-0.5f * sx, 0.5f, 0}, 0.15f, engine::Ease::OutExpo, [self] {
        if (Prefabs* prefabs = Prefabs::Instance(); prefabs && prefabs->EnemyEX) {
            engine::Vec3 p = self->position();
            engine::Node* ex = prefabs->EnemyEX->instantiate({p.x, p.y, p.z - 0.5f});
            ex->setLocalScale({1.5f, 1.5f, 1.5f});
        }
        self->scene()->destroy(self);
    });
}

}  // namespace game
