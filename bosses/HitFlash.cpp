#include "bosses/HitFlash.h"

#include "engine/core/Node.h"
#include "engine/render/SpriteRenderer.h"
#include "enemies/Enemy.h"

namespace game {

void HitFlash::start() {
    if (!target) target = node().getComponent<engine::SpriteRenderer>();
    _enemy = node().getComponent<Enemy>();
    if (_enemy) _lastHeath = _enemy->Heath();
}

void HitFlash::lateUpdate() {
    if (!_enemy) return;
    const int heath = _enemy->Heath();
    if (heath < _lastHeath) _remaining = frames;
    _lastHeath = heath;
    if (!target) return;
    if (_remaining > 0) {
        --_remaining;
        // Nearly white with a warm edge: the part burns up for a moment.
        target->glow = {1, 0.9f, 0.8f, 2};
    } else {
        target->glow = {0, 0, 0, 0};
    }
}

}  // namespace game
