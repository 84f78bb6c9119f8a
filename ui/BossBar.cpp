#include "ui/BossBar.h"

#include <algorithm>

#include "bosses/Boss.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/ui/RectTransform.h"

namespace game {

int BossBar::Total(const Boss& boss) {
    int total = 0;
    for (Enemy* part : boss.Parts()) total += std::max(0, part->Heath());
    return total;
}

float BossBar::Strength(const Boss& boss, int startTotal) {
    if (startTotal <= 0) return 0;
    return std::clamp(static_cast<float>(Total(boss)) / static_cast<float>(startTotal), 0.0f, 1.0f);
}

void BossBar::start() {
    if (fill) fullWidth_ = fill->sizeDelta.x;
    if (bar) bar->setActive(false);
}

void BossBar::update() {
    const Boss* boss = node().scene() ? node().scene()->findComponent<Boss>() : nullptr;
    const bool fighting = boss && boss->Begun() && boss->State() != Enemy::StateEnum::Death;
    if (!fighting) {
        shown_ = -1;
        if (bar && bar->activeSelf()) bar->setActive(false);
        return;
    }
    // Hits before the start change nothing, so the first frame of the fight sees the full health.
    if (shown_ < 0) startTotal_ = Total(*boss);
    shown_ = Strength(*boss, startTotal_);
    if (bar && !bar->activeSelf()) bar->setActive(true);
    if (fill) fill->sizeDelta.x = fullWidth_ * shown_;
}

}  // namespace game
