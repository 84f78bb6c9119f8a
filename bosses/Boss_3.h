#pragma once
// The fortress level's boss: a walled fortress with four turrets and a gate. It glides between
// stations; at each it opens its gate for 3.5 s and lets out three soldiers. Its walls take hits
// only through the open gate and only once all four turrets are down.
#include <memory>
#include <vector>

#include "bosses/Boss.h"
#include "engine/data/SceneLoader.h"

namespace game {

class Boss_3_Gun;

class Boss_3 : public Boss {
public:
    ENGINE_COMPONENT(Boss_3)
    /// The fortress's visible body; it shows from the start, with the turrets.
    engine::Node* containSprite = nullptr;
    std::vector<Boss_3_Gun*> guns;
    /// The stations (world x, y), at least two.
    std::vector<engine::Vec2> paths;
    /// Where released soldiers appear.
    engine::Node* runnerGate = nullptr;
    /// The gate's door and its local positions: 0 closed, 1 open.
    engine::Node* door = nullptr;
    std::vector<engine::Vec2> doorPosition;
    /// The station the fortress is moving to; -1 while it stands.
    int index = -1;
    bool isOpenGate = false;
    /// Hits each turret takes where a level places the fortress; 0 keeps the turrets' own.
    int turretHeath = 0;
    /// Hits the walls take each time the gate opens (the rest glance off); 0 for no limit. Keeps
    /// the fight about as long with the basic gun as with the spread gun.
    int gateHits = 0;

    /// Units a frame of the fortress's glide and of the door, at any time scale above 0.
    static constexpr float kMoveStep = 0.05f, kDoorStep = 0.2f;
    /// Seconds the gate stays open; from the fatal hit to the clear panel.
    static constexpr float kGateOpen = 3.5f, kClearDelay = 4.75f;

    /// The station the fortress last stood at; -1 before the first.
    int LastStation() const { return _lastStation; }

    void Begin() override;
    /// The next station: any but the one just left.
    void RandomMove();
    /// One soldier out of the gate.
    void RandomRunner();
    void Death() override;
    bool IsAllowChangeHeath() const override;
    std::vector<Enemy*> Parts() const override;

    void CheckSceneValues() const override;
    void start() override;
    void update() override;

private:
    std::shared_ptr<engine::Template> _runner;
    int _lastStation = -1;
    /// The walls' heath when the gate last opened.
    int _heathAtOpen = 0;
};

}  // namespace game
