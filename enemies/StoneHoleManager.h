#pragma once
// The hole stones come out of: once it is near the view it releases a stone 0.5 s later, then
// another every 10 s for as long as it exists.
#include <memory>

#include "core/BaseBehaviour.h"

namespace engine {
class Template;
}

namespace game {

class StoneHoleManager : public BaseBehaviour {
public:
    ENGINE_COMPONENT(StoneHoleManager)
    std::shared_ptr<engine::Template> stonePrefab;
    bool isActive = false;

    StoneHoleManager();
    /// Releases a stone after delay seconds of game time.
    void BeginStone(float delay);
    /// Releases one stone and schedules the next.
    void Fire();

    void awake() override;
    void update() override;
};

}  // namespace game
