#pragma once
// A shell lobbed under gravity: it passes through things while rising and bursts on the first
// thing it touches while falling (on anything at all in the third level); it kills the hero it
// touches, and splashes instead of bursting when it falls into water.
#include <memory>

#include "enemies/EnemyBulletN.h"
#include "engine/data/SceneLoader.h"

namespace game {

class EnemyBulletBig : public EnemyBulletN {
public:
    ENGINE_COMPONENT(EnemyBulletBig)
    /// Bursts on contact only while falling faster than this (units per second, negative).
    float yValueEX = -1;

    /// The body's gravity scale, set by the shooter before the shell's first frame.
    float Gravity() const { return _gravity; }
    void Gravity(float gravity) { _gravity = gravity; }
    /// A copy of the effect template at the shell, 0.5 nearer the viewer.
    void EXEffect(const std::shared_ptr<engine::Template>& clone);

    void start() override;
    /// Removes the shell beyond the sides or the bottom of its enlarged view; above the view it
    /// is kept, since it falls back (a water rifleman's volley climbs far above the screen).
    void update() override;
    void onTriggerEnter(const engine::Contact& contact) override;

protected:
    /// Launches with the gravity and the removal beyond rate times the view.
    void LaunchShell(float outOfViewRate);
    float _outOfViewRate = 0;
    float VerticalSpeed() const;
    /// The burst, or the splash on water, and the shell's end.
    void Burst(const engine::Node& other);
    /// The hero struck: he dies, a burst shows, the shell ends.
    void StrikeHero();

    float _gravity = 0;
};

}  // namespace game
