#pragma once
// The jungle level's boss: a war machine on treads with two cannons that lob heavy shells and a
// core in its bay, three parts that each take their own hits. A destroyed cannon falls silent;
// the destroyed core ends the level in a staged run of explosions, and then the hull lies wrecked.
#include <vector>

#include "bosses/Boss.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
class SpriteRenderer;
}  // namespace engine

namespace game {

class EnemyAttaked;

class Boss_1 : public Boss {
public:
    ENGINE_COMPONENT(Boss_1)
    /// The cannons' animators; the first cannon's object is named "Gun1".
    engine::Animator* gun1 = nullptr;
    engine::Animator* gun2 = nullptr;
    /// The core, the weak point; removed on its own when the fight is won.
    engine::Ref<engine::Node> main;
    /// The cannons' muzzles.
    engine::Node* gun1Bullet = nullptr;
    engine::Node* gun2Bullet = nullptr;
    /// The lower hull, which shows the wreck at the end.
    engine::SpriteRenderer* bottomBody = nullptr;
    /// Gravity scales a shell takes one of, at random.
    std::vector<float> gravities;
    /// Hits each cannon and the core take when placed here (0 keeps the parts' own), so a level
    /// sets its boss's toughness without a template of its own.
    int cannonHeath = 0;
    int coreHeath = 0;

    /// Shell speed (units per second) and the range of its angle below level (degrees, 180 + 0..19).
    static constexpr float kShellSpeed = 10;
    static constexpr int kAngleMin = 180, kAngleEnd = 200;
    /// Seconds from the fatal hit on the core to the clear panel.
    static constexpr float kClearDelay = 1.5f;

    void Begin() override;
    /// Sets "fire" on the cannon after delay seconds, while it exists and the boss lives.
    void BeginAttack(engine::Animator* animator, float delay);
    /// One shell from the cannon's muzzle, then the next shot of that cannon is armed.
    void Attack(engine::Animator* animator, float rotate);
    /// A shell of the bullet template with one of the gravities; nothing while the boss is off screen.
    EnemyBulletN* Fire(engine::Vec2 pos, engine::Vec2 speed, float angle, float scale, float rotate) override;
    /// A part has been destroyed: a cannon bursts and wrecks, the core ends the fight.
    void Death(EnemyAttaked& part);
    void Death() override {}
    bool IsAllowChangeHeath() const override { return heath > 0; }
    std::vector<Enemy*> Parts() const override;

    void CheckSceneValues() const override;
    void start() override;

private:
    EnemyAttaked* part(engine::Node* node) const;
    /// The cannon's burst, then its wreck.
    void wreck(engine::Animator* cannon);
};

}  // namespace game
