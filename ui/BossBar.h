#pragma once
// The boss's strength, a thin bar at the top of the screen from the start of the fight to the
// boss's death: the health its parts have left over the health they began with.
#include "engine/core/Component.h"

namespace engine {
class Node;
class RectTransform;
}  // namespace engine

namespace game {

class Boss;

class BossBar : public engine::Component {
public:
    ENGINE_COMPONENT(BossBar)
    /// The framed bar, shown only during a fight.
    engine::Node* bar = nullptr;
    /// The fill, as wide as the strength left (its full width is the one set in the scene).
    engine::RectTransform* fill = nullptr;

    /// The strength left, 0 to 1 (1 before any hit); -1 while no fight is on.
    float Shown() const { return _shown; }
    /// The sum of the parts' health over their sum at the start (0 when that was 0).
    static float Strength(const Boss& boss, int startTotal);
    /// The sum of the parts' health, none below 0.
    static int Total(const Boss& boss);

    void start() override;
    void update() override;

private:
    float _fullWidth = 0;
    int _startTotal = 0;
    float _shown = -1;
};

}  // namespace game
