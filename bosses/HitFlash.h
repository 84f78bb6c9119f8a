#pragma once
// Makes every counted hit on a boss part show: when the part's health drops, its sprite lights up
// for a few frames. It watches the health rather than the bullets, so only hits that count flash.
#include "engine/core/Component.h"

namespace engine {
class SpriteRenderer;
}

namespace game {

class Enemy;

class HitFlash : public engine::Component {
public:
    ENGINE_COMPONENT(HitFlash)
    /// The sprite that lights up; the one on this object when not set.
    engine::SpriteRenderer* target = nullptr;
    /// Frames a flash lasts, whatever the time scale.
    int frames = 6;

    void start() override;
    void lateUpdate() override;

private:
    Enemy* _enemy = nullptr;
    int _lastHeath = 0;
    int _remaining = 0;
};

}  // namespace game
