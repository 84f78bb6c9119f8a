/*
 * Guards the one-time start of a boss fight and stages its closing run of explosions.
 */
#include "bosses/Boss.h"

#include "enemies/Explosive.h"

namespace game {

bool Boss::MarkBegun() {
    if (_begun || _state == StateEnum::Death || heath <= 0) return false;
    _begun = true;
    return true;
}

void Boss::DeathBursts(engine::Vec2 half, std::function<void()> complete) {
    auto burst = [this, half](float baseScale, std::function<void()> done) {
        Explosive::Create(node(), -half, half, 20, 0.2f, std::move(done))->BaseScale = baseScale;
    };
    burst(1, nullptr);
    CallFunc(0.15f, [burst] { burst(1.5f, nullptr); });
    // Only the last burst carries complete; the earlier two pass null, so it is not run early.
    CallFunc(0.75f, [burst, complete = std::move(complete)] { burst(1, complete); });
}

}  // namespace game
