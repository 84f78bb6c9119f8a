#pragma once
// The waterfall level's boss: a core ringed by four guns that travel around it in lock-step.
// The ring moves on only when every gun has finished its stop; the guns and the core take their
// hits apart. The core's end is three overlapping bursts and then the wreck.
#include <vector>

#include "bosses/Boss.h"
#include "engine/core/Ref.h"

namespace game {

class Boss_2_Gun;

class Boss_2 : public Boss {
public:
    ENGINE_COMPONENT(Boss_2)
    std::vector<Boss_2_Gun*> guns;
    /// The wreck, shown once the core has burst.
    engine::Ref<engine::Node> deathGO;
    /// The intact core's two looks.
    engine::Node* center_1 = nullptr;
    engine::Node* center_2 = nullptr;

    /// Seconds from Begin to the ring's first move; from the fatal hit to the clear panel.
    static constexpr float kWakeDelay = 1, kClearDelay = 4.75f;

    void Begin() override;
    /// Every gun has finished its step (a dead gun always has).
    bool CanMoveNext() const;
    void Death() override;
    bool IsAllowChangeHeath() const override { return heath > 0; }
    std::vector<Enemy*> Parts() const override;

    void CheckSceneValues() const override;
    void start() override;
    void update() override;
};

}  // namespace game
