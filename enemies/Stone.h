#pragma once
// A boulder that comes out of the background towards the viewer for 2 s, then drops under light
// gravity, bounces once on each piece of ground it meets and rolls; it can be shot once it has come
// forward (depth below -1.5) and explodes when destroyed, paying no score.
//
// A flat picture cannot show depth, so the approach is drawn: the stone grows from small and dim
// to full size and colour as it comes forward, and it neither takes hits nor hurts the hero while
// it is still behind. Its collider is a trigger, so it never comes to rest on the ground.
#include <vector>

#include "enemies/Enemy.h"
#include "engine/core/Ref.h"

namespace engine {
class Body;
class Collider;
}  // namespace engine

namespace game {

class Stone : public Enemy {
public:
    ENGINE_COMPONENT(Stone)
    /// The drawn stone (its animator rolls it); scaled and tinted while it comes forward.
    engine::Node* sourceTF = nullptr;
    /// It bounces only while its vertical velocity is below this (units per second).
    float startY = 0;
    /// Optional: a dark patch kept on the ground below the stone, so the player sees where it
    /// will land; it darkens and grows as the stone comes down.
    engine::Node* shadow = nullptr;
    std::vector<engine::Ref<engine::Collider>> _listCollected;
    engine::Body* _rigidbody2D = nullptr;

    /// How far it comes towards the viewer, world units, and over how many seconds.
    static constexpr float kApproach = 2, kApproachTime = 2;
    /// Depth below which it is forward: hittable and dangerous.
    static constexpr float kForwardDepth = -1.5f;
    /// How far below the stone its shadow is looked for, world units.
    static constexpr float kShadowReach = 8;

    /// A small bounce: velocity (0, 2).
    void Jump();
    bool IsAllowChangeHeath() const override;
    /// While still behind, it passes the hero harmlessly.
    bool IsIgnoreHero() const override { return !IsAllowChangeHeath(); }
    void Death() override;
    void CheckSceneValues() const override;

    void start() override;
    void update() override;
    void onTriggerEnter(const engine::Contact& contact) override;

private:
    void ShowApproach();
    void ShowShadow();
    float _startZ = 0;
};

}  // namespace game
