#pragma once
// The base of every hostile object: foot soldiers, riflemen, tanks, hazards, bosses and their
// parts. It holds the health, the life state, the bullet and muzzle, the burst of fire and the
// score value, and gives every kind the hit entry, the standard death (score, hop, explosion),
// the shot, aiming in eight directions, activation by distance and turning about.
//
// A hit counts only through the Heath setter: the kind must allow it (IsAllowChangeHeath) and the
// enemy must stand inside the view enlarged by 10 percent. The standard death skips each of its
// steps whose piece the kind lacks (no body, no animator), so every death ends in its explosion.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "core/BaseBehaviour.h"
#include "engine/data/SceneLoader.h"
#include "engine/math/Vec.h"

namespace game {

class EnemyBulletN;

class Enemy : public BaseBehaviour {
public:
    enum class StateEnum : int32_t { Sleep = 0, Open = 1, Live = 2, Death = 3 };

    /// Hits left; each counted hit lowers it by one and at 0 or below the enemy dies.
    int heath = 1;
    /// The most health a placed enemy may have (hits): a boss of ten thousand hits already outlasts
    /// any level, and the points it pays (heath x 100) stay far within a score's range.
    static constexpr int kMaxHeath = 10000;
    StateEnum _state = StateEnum::Sleep;
    /// The bullet this enemy fires (its root carries an EnemyBulletN or a subclass).
    std::shared_ptr<engine::Template> prefabBullet;
    /// The muzzle: bullets start at its world position.
    engine::Node* bulletPosition = nullptr;
    /// Shots per burst; 0 never ends a burst.
    int numberBullet = 0;
    /// Shots fired so far in the current burst.
    int attackCount = 0;
    /// Seconds of pause after a completed burst (the runner's current fire delay).
    float durationFile = 3;
    /// Points paid to the level when this enemy dies a paying death; heath x 100 unless set.
    int32_t Score = 0;

    // The virtual operations, in the order every kind builds on.
    /// Goes Live (and runs active) once the enemy's x is left of the view's right edge plus
    /// cameraExtra world units.
    virtual void CheckActive(float cameraExtra, std::function<void()> active);
    /// One bullet at pos (world units) with speed (units per second), angle (degrees), uniform
    /// scale and spin rotate (radians per second); nothing while the enemy is off screen.
    virtual EnemyBulletN* Fire(engine::Vec2 pos, engine::Vec2 speed, float angle, float scale, float rotate);
    virtual StateEnum State() const { return _state; }
    virtual void State(StateEnum state) { _state = state; }
    /// Whether a hit may count now; every kind answers it.
    virtual bool IsAllowChangeHeath() const = 0;
    /// Sets the "death" trigger of the animator on the enemy's own object.
    virtual void DeathAnim();
    /// The standard death: pays the score, hops back for 0.15 s and explodes.
    virtual void Death();

    int Heath() const { return heath; }
    /// The hit entry: counts only when allowed and on screen (the view enlarged by 10 percent).
    void Heath(int value);
    /// Kills the enemy at once if it still has health.
    void ForceDeath();
    /// Mirrors the enemy (negates its horizontal scale).
    void Reverse();
    /// The main camera's world position.
    static engine::Vec3 CameraPosition();
    /// The direction from the hero to this enemy snapped to 45 degrees, 0 to 360; with half, 0
    /// while the hero is on the side the enemy's scale points to.
    float AngleFollowHero(bool half) const;
    /// The snapping of AngleFollowHero for an offset d = hero - enemy (world units).
    static float SnappedAngle(engine::Vec2 d);

    /// One step of the burst cycle: counts the shot and answers the seconds until the next one
    /// (0.25 within a burst, durationFile after its last shot).
    float NextBurstDelay();
    /// The same rule on plain values, for any counter.
    static float BurstDelay(int& attackCount, int numberBullet, float durationFile);

    // Type tests of the hit rules and the hero's hit box; the kinds answer for themselves.
    virtual bool IsTank() const { return false; }
    virtual bool IsBoss() const { return false; }
    virtual bool IsAttacked() const { return false; }
    /// A prone rifleman or a bomb thrower (Lie and its subclasses).
    virtual bool IsLie() const { return false; }
    virtual bool IsSea() const { return false; }
    /// A shot rings on it with a spark on every touch, not only on a hit it survives: tanks,
    /// bosses and their guns, boss parts, prone riflemen and bomb throwers say so themselves.
    virtual bool IsArmoured() const { return false; }
    /// Bodies the hero may touch without harm.
    virtual bool IsIgnoreHero() const { return false; }
    /// Whether the kind fires from bulletPosition with prefabBullet (checked when it wakes).
    virtual bool NeedsMuzzle() const { return false; }
    /// An explosion effect of the uniform scale at the enemy, 0.5 nearer the viewer.
    void ExplodeHere(float scale) const;

    /// The enemy that owns a collider's object: on the object itself or one of its parents.
    static Enemy* Of(engine::Node* colliderNode);

    /// Checks the scene values (health and burst not negative, a muzzle and a bullet where the
    /// kind fires); throws a DataError naming the scene file and the field.
    virtual void CheckSceneValues() const;
    void awake() override;
};

const char* ToString(Enemy::StateEnum state);

}  // namespace game
