#pragma once
// The player character's root: the body, the controls, running, facing, jumping, dropping through
// platforms, wading, dying and coming back, the current weapon and the lives left.
#include <cstdint>

#include "core/BaseBehaviour.h"
#include "core/GameTypes.h"
#include "engine/core/Component.h"
#include "engine/core/Node.h"

namespace engine {
class Body;
class Collider;
}  // namespace engine

namespace game {

class HeroTop;
class HeroBottom;

class Hero : public BaseBehaviour {
public:
    ENGINE_COMPONENT(Hero)
    enum class StateEnum : int32_t { Ground = 0, Sea = 1, Jump = 2 };

    Hero();

    /// Upward speed above which the body counts as rising (units per second).
    static constexpr float kRisingSpeed = 1e-3f;

    static Hero* Instance() { return instance; }
    static inline Hero* instance = nullptr;
    /// The tester's cheat (--cheat invincible): the shield never goes down, and a fall out of the
    /// view puts the hero back at the level's rebirth point instead of killing him.
    static inline bool Invincible = false;

    /// The point at the feet where ground is probed.
    engine::Node* feetTransform = nullptr;
    /// x: run speed, y: take-off speed of a jump (units per second).
    engine::Vec2 speed{4, 10};
    /// The shield visual; while it is active the hero cannot die.
    engine::Node* _shield = nullptr;
    /// The "Horizontal" and "Vertical" values read this frame.
    float _inputX = 0, _inputY = 0;

    // Properties
    bool IsDeath() const;
    void IsDeath(bool dead);
    bool IsInvisible() const;
    StateEnum State() const { return _state; }
    void State(StateEnum state);
    game::BulletType BulletType() const { return _bulletType; }
    void BulletType(game::BulletType type);
    int Heath() const { return _heath; }
    void Heath(int heath);
    float InputX() const { return _inputX; }
    float InputY() const { return _inputY; }
    engine::Vec3 GunPosition() const;
    float GunAngle() const;
    engine::Body* Rigid2D() const { return _rigid2D; }
    HeroTop* Top() const { return _topBody; }
    HeroBottom* Bottom() const { return _bottomBody; }
    /// +1 facing right, -1 facing left.
    int Facing() const;

    // Operations
    void Jump();
    bool IsAllowJumpDown();
    void MoveDown();
    void CheckState();
    void HideShield(float delay);
    void Death();
    void Reborn();
    void Finish();

    void start() override;
    void update() override;
    void onCollisionEnter(const engine::Contact& contact) override;
    void onDestroy() override;

private:
    static bool levelWon();
    /// "Jump" is held, or was pressed during this frame.
    static bool JumpPressed();
    int _heath = 3;
    engine::Body* _rigid2D = nullptr;
    HeroTop* _topBody = nullptr;
    HeroBottom* _bottomBody = nullptr;
    engine::Collider* _feetCollider = nullptr;
    StateEnum _state = StateEnum::Ground;
    game::BulletType _bulletType = game::BulletType::N;
    Routine _shieldCallBack;
};

const char* ToString(Hero::StateEnum state);

}  // namespace game
