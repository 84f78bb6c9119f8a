/*
 * Looks for a boss in the scene on each update and sizes the fill by the health left. start keeps
 * the fill's full width, which update multiplies by Strength. A negative _shown means no fight is
 * on, so the next fight takes a new starting total.
 */
#include "ui/BossBar.h"

#include <algorithm>

#include "bosses/Boss.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/ui/RectTransform.h"

namespace game {

int BossBar::Total(const Boss& boss) {
    int total = 0;
    // A part below 0 counts as 0 and takes nothing from the others: 30 and -10 make 30.
    for (Enemy* part : boss.Parts()) total += std::max(0, part->Heath());
    return total;
}

float BossBar::Strength(const Boss& boss, int startTotal) {
    if (startTotal <= 0) return 0;
    // 45 left of 60 gives 0.75; the clamp holds the result at 1 if the health rises above its
    // start.
    return std::clamp(static_cast<float>(Total(boss)) / static_cast<float>(startTotal), 0.0f, 1.0f);
}

void BossBar::start() {
    if (fill) _fullWidth = fill->sizeDelta.x;
    if (bar) bar->setActive(false);
}

void BossBar::update() {
    const Boss* boss = node().scene() ? node().scene()->findComponent<Boss>() : nullptr;
    const bool fighting = boss && boss->Begun() && boss->State() != Enemy::StateEnum::Death;
    if (!fighting) {
        _shown = -1;
        if (bar && bar->activeSelf()) bar->setActive(false);
        return;
    }
    // Hits before the start change nothing, so the first frame of the fight sees the full health.
    if (_shown < 0) _startTotal = Total(*boss);
    _shown = Strength(*boss, _startTotal);
    if (bar && !bar->activeSelf()) bar->setActive(true);
    if (fill) fill->sizeDelta.x = _fullWidth * _shown;
}

}  // namespace game
