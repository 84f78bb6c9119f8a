/*
 * Runs a rise, fire and duck cycle that is driven by the torso's animation. BeginAttack() sets the
 * "ready" trigger after a delay, the torso's clip events come back through Action(), and its
 * "fire" event throws the volley, which in turn requests the next rise. update() only wakes the
 * rifleman and removes him, while isReady follows the clip events and decides when he can be hit.
 */
#include "enemies/Sea.h"

#include "core/GameManager.h"
#include "core/Level.h"
#include "core/Utils.h"
#include "enemies/EnemyBulletBig.h"
#include "engine/anim/Animator.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "enemies/SceneValueError.h"
#include "scenery/AnimationEventParam.h"

namespace game {

void Sea::CheckSceneValues() const {
    Enemy::CheckSceneValues();
    const char* missing = !topBody ? "topBody" : (!bottomBody ? "bottomBody" : nullptr);
    if (missing) ThrowSceneValue(*this, std::string("field '") + missing + "' is missing");
}

void Sea::start() {
    isReady = false;
    numberBullet = 3;
    _state = StateEnum::Sleep;
    topAnimator = topBody ? topBody->getComponent<engine::Animator>() : nullptr;
    if (auto* events = topBody ? topBody->getComponent<AnimationEventParam>() : nullptr)
        events->Action = [this](const std::string& param) { Action(param); };
}

void Sea::update() {
    // One rectangle serves both waking and removal, so he cannot wake at a place where the next
    // frame would remove him.
    const bool near = Utils::IsOnScreen(node(), {kReach, kReach});
    if (_state == StateEnum::Sleep) {
        // Only near the view: the level's rule alone holds for every rifleman ahead of the hero,
        // and one woken far ahead would be removed at once for standing outside the view.
        Level* level = GameManager::Instance ? GameManager::Instance->Level : nullptr;
        if (near && level && level->IsActiveSea(node())) {
            // Live has to be set before BeginAttack(), which ignores requests in other states.
            _state = StateEnum::Live;
            BeginAttack(1);
        }
    } else if (_state == StateEnum::Live && !near) {
        node().scene()->destroy(&node());
    }
}

void Sea::Action(const std::string& param) {
    if (param == "fire") Fire();
    if (param == "idle") isReady = false;
    if (param == "ready") isReady = true;
}

void Sea::BeginAttack(float delay) {
    if (_state != StateEnum::Live) return;
    // The state is tested again when the delay ends, since he may have died in the meantime.
    CallFunc(delay, [this] {
        if (_state == StateEnum::Live && topAnimator) topAnimator->setTrigger("ready");
    });
}

void Sea::Fire() {
    if (_state != StateEnum::Live) return;
    Fire(90);
    Fire(100);
    Fire(80);
}

void Sea::Fire(float angle) {
    // Only the shell depends on the template; the next rise is requested below either way.
    if (prefabBullet) {
        const engine::Vec3 muzzle = bulletPosition ? bulletPosition->position() : node().position();
        engine::Node* shell = prefabBullet->instantiate(engine::Vec3{muzzle.x, muzzle.y, -1});
        shell->setLocalEulerAngles({0, 0, angle});
        shell->setLocalScale({1.3f, 1.3f, 1.3f});
        if (auto* big = shell->getComponent<EnemyBulletBig>()) {
            big->Velocity(Utils::GetSpeed({13, 0}, angle));
            big->Gravity(0.6f);
        }
    }
    // The three requests of one volley come due together: one rise 6 s later.
    BeginAttack(6);
}

void Sea::DeathAnim() {
    if (topAnimator) topAnimator->setTrigger("death");
    if (bottomBody) bottomBody->setActive(false);
}

}  // namespace game
