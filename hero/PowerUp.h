#pragma once
// The base of the weapon carriers (the box, the capsule) and of the pickup they leave: the weapon
// it gives and the shot-open rule.
#include "core/BaseBehaviour.h"
#include "core/GameTypes.h"

namespace game {

class PowerUp : public BaseBehaviour {
public:
    /// The weapon this carrier or pickup gives.
    game::BulletType bulletType = game::BulletType::N;

    /// Whether the carrier can be shot open now.
    virtual bool IsActive() const { return _isActiveBase; }
    virtual void IsActive(bool active) { _isActiveBase = active; }
    virtual game::BulletType BulletType() const { return bulletType; }
    virtual void BulletType(game::BulletType type) { bulletType = type; }

    /// Bursts the carrier into a pickup of its weapon and an explosion.
    void InitPowerUp();

    void onTriggerEnter(const engine::Contact& contact) override;

private:
    bool _isActiveBase = false;
};

}  // namespace game
