#pragma once
// The wall turret: once near the view it turns to the hero in eight directions and fires bursts
// of straight shots at him. With OnOff it drops into cover a second after each burst and comes
// back just before the next; while covered it cannot be hit.
#include <vector>

#include "enemies/Enemy.h"

namespace engine {
class Animator;
}

namespace game {

class Spinner : public Enemy {
public:
    ENGINE_COMPONENT(Spinner)
    enum class LookEnum : int32_t { Normal = 0, UpCross = 1, Up = 2, DownCross = 3, Down = 4 };

    /// One muzzle per look, in LookEnum order.
    std::vector<engine::Node*> bulletPositions;
    engine::Animator* animator = nullptr;
    LookEnum _look = LookEnum::Normal;
    /// The last aim (degrees, a multiple of 45 from 0 to 360) from AngleFollowHero.
    float angle = 0;
    /// Hides between bursts.
    bool OnOff = false;
    /// The local position while hidden; (0, 0, 0) means one unit lower and behind.
    engine::Vec3 positionOff{};
    /// The local position where it stands shown.
    engine::Vec3 originPosition{};

    LookEnum Look() const { return _look; }
    /// Also sets the animator's "state" to the look x 0.25.
    void Look(LookEnum look);
    /// The look for an aim (degrees) and the facing towards the hero.
    void FolloweHero(int angleDegrees);
    static LookEnum LookFor(int angleDegrees);
    /// After delay seconds asks the firing clip for the next shot; only while Live.
    void BeginAttack(float delay);
    using Enemy::Fire;
    /// One shot towards the hero's octant, the burst step and the hiding rule; only while Live.
    void Fire();
    void Hide(float delay);
    void Show(float delay);
    bool IsInvisible() const;

    bool IsAllowChangeHeath() const override { return heath > 0 && !IsInvisible() && _state == StateEnum::Live; }
    void CheckSceneValues() const override;

    Spinner();
    void start() override;
    void update() override;
};

const char* ToString(Spinner::LookEnum look);

}  // namespace game
