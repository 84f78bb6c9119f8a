/*
 * Turns a turret towards the hero and fires along its barrel in a self-renewing chain. Fire arms a
 * timer that triggers the animation, the animation's event calls Attack, and Attack shoots and
 * calls Fire again. The owner starts the chain with the first Fire; IsDeath is tested at both
 * links, so death breaks it.
 */
#include "bosses/Boss_3_Gun.h"

#include <cmath>

#include "core/Utils.h"
#include "engine/anim/Animator.h"
#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/data/DataError.h"
#include "enemies/Explosive.h"
#include "hero/Hero.h"
#include "scenery/AnimationEvent.h"

namespace game {

void Boss_3_Gun::CheckSceneValues() const {
    Enemy::CheckSceneValues();
    if (!gunAnimator || !bulletPosition || !prefabBullet) {
        const std::string file = node().scene() ? "Scenes/" + node().scene()->name() + ".json" : node().name();
        throw engine::DataError(
            file, "Boss_3_Gun on '" + node().path() + "' needs gunAnimator, bulletPosition and prefabBullet");
    }
}

void Boss_3_Gun::start() {
    _state = StateEnum::Live;
    if (auto* event = gunAnimator->node().getComponent<AnimationEvent>()) event->Action = [this] { Attack(); };
}

float Boss_3_Gun::FollowHero() const {
    Hero* hero = Hero::Instance();
    // Without a hero the turret's own rotation is returned, so update finds no difference and it
    // holds still.
    if (!hero) return node().rotation();
    const engine::Vec3 h = hero->node().position(), p = node().position();
    return std::atan2(h.y - p.y, h.x - p.x) * 57.29578f + 180;
}

void Boss_3_Gun::update() {
    if (_state != StateEnum::Live) return;
    const float current = node().rotation();
    // The shorter way round, at most kTurnSpeed degrees a second.
    const float delta = std::remainder(FollowHero() - current, 360.0f);
    const float most = kTurnSpeed * engine::Time::deltaTime();
    node().setRotation(current + std::clamp(delta, -most, most));
}

void Boss_3_Gun::Fire(float delay) {
    CallFunc(delay, [this] {
        if (IsDeath()) return;
        gunAnimator->setTrigger("fire");
        // Fixed here, so the shot keeps this direction although update goes on turning the barrel
        // during the animation.
        angleBullet = GetAngle();
    });
}

float Boss_3_Gun::GetAngle() const { return gunAnimator->node().rotation() + 180; }

void Boss_3_Gun::Attack() {
    if (IsDeath()) return;
    Utils::Log("", "Vao day chu");
    const engine::Vec2 velocity = Utils::GetSpeed({kShotSpeed, 0}, angleBullet);
    Enemy::Fire(bulletPosition->position().xy(), velocity, 0, kShotScale, 0);
    durationFile = engine::Random::range(4.0f, 6.0f);
    Fire(durationFile);
}

void Boss_3_Gun::Death() {
    _state = StateEnum::Death;
    gunAnimator->setTrigger("death");
    engine::Ref<engine::Node> barrel(&gunAnimator->node());
    // Only the barrel is hidden; the turret's own node is left alone.
    Explosive::Create(node(), {-0.5f, -0.5f}, {0.5f, 0.5f}, 3, 0.2f, [barrel] {
        if (engine::Node* b = barrel.get()) b->setActive(false);
    });
}

}  // namespace game
