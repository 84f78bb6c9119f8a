#pragma once
// What the three armoured emplacements share: they wake when they come into view, play an
// opening made of sprite sequences, can be hit only once open, fire along their gun in the burst
// rhythm and end in a chain of three explosions without paying score. Tanks look left at scale +1.
//
// Aiming works in one frame of reference: the tank's own (the gun's parent). A gun's barrel is
// drawn pointing left, so its firing direction is read from the barrel as drawn, which stays right
// when the tank is mirrored; the gun turns along the shorter arc.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "enemies/Enemy.h"

namespace engine {
class Animator;
class Node;
class Sprite;
}  // namespace engine

namespace game {

class Tank : public Enemy {
public:
    bool IsTank() const override { return true; }
    bool IsArmoured() const override { return true; }
    /// Hits count only once the opening is over and while health is left.
    bool IsAllowChangeHeath() const override { return heath > 0 && State() == StateEnum::Live; }
    bool NeedsMuzzle() const override { return true; }

    /// The gun: an animator and an AnimationEvent at the firing frame; hidden until open. The
    /// bunker names only its gun's animator.
    engine::Node* gun = nullptr;
    /// The gun's animator (its firing clip), fetched at start.
    engine::Animator* gunAnimator = nullptr;

    /// Starts the opening (state Open).
    virtual void AnimationOpen() = 0;
    /// The second stage of the opening; ends in Live. By default the gun simply appears.
    virtual void AnimationGun();
    /// Requests the next shot after delay seconds; by default the gun fires whenever it is Live.
    virtual void BeginAttack(float delay);
    /// Fires one bullet along GetAngle with the spin rotate (radians per second) and goes on
    /// with the burst.
    void Attack(float rotate);
    /// The direction the barrel fires in, degrees.
    virtual float GetAngle() const;
    /// By default the tank keeps its state, so it stays Live through its explosions, still aiming
    /// and finishing a burst under way; then it is gone.
    void Death() override;

    /// Bullet speed along the gun, units per second.
    static constexpr float kBulletSpeed = 8;
    /// Gun turn rate, degrees per second.
    static constexpr float kTurnRate = 90;

    /// Turns current towards target by at most maxStep degrees along the shorter arc (angles
    /// compared modulo 360); the result is target itself once within reach.
    static float TurnTowards(float current, float target, float maxStep);
    /// The world direction, in degrees, in which the gun's barrel points as drawn.
    static float BarrelAngle(const engine::Node& gun);
    /// The gun's local rotation (degrees) that points its drawn barrel along worldDegrees.
    static float LocalRotationFor(const engine::Node& gun, float worldDegrees);

protected:
    /// The sprites first..last of a sheet, in sheet order; a clear error when the sheet is short.
    static std::vector<std::shared_ptr<engine::Sprite>> Frames(const std::string& sheet, int first, int last);
    /// Plays first..last of a sheet on target's sprite renderer, frameTime seconds a frame, then done.
    void PlayFrames(engine::Node& target, const std::string& sheet, int first, int last, float frameTime,
                    std::function<void()> done);
    /// Turns gun by one frame's worth towards the local rotation target (degrees).
    void TurnGun(engine::Node& gun, float targetLocal);
    /// One shot along the gun's barrel from the muzzle, then the burst cycle.
    void ShootAlong(float directionDegrees, float rotate);
    /// The tanks' death: three explosions 0.2 s apart, then done.
    void Explode(std::function<void()> done);
    /// The load error naming the scene, the tank and the field when a part it needs is missing.
    void Require(const void* part, const char* field) const;
    /// The scene field "gun" must be an object with an Animator (its firing clip).
    void RequireGun(const engine::Node* gun) const;
    /// Hides the gun until the tank has opened, freezes its clip and makes the clip's firing frame
    /// attack; returns the gun's animator.
    engine::Animator* PrepareGun(engine::Node& gun);
};

}  // namespace game
