#pragma once
// A chain of explosions on a controller object of its own ("EX_Control"): number explosions at
// random points of a box, one every delayTime seconds, then the completion and the controller's
// removal. It outlives whatever caused it, so a chain always completes.
#include <functional>

#include "core/BaseBehaviour.h"
#include "engine/math/Vec.h"

namespace game {

class Explosive : public BaseBehaviour {
public:
    ENGINE_COMPONENT(Explosive)
    /// Lower and upper corner of the box of offsets around the controller (world units); named
    /// apart from the start hook.
    engine::Vec2 startCorner{}, endCorner{};
    int number = 0;
    /// Seconds between two explosions.
    float delayTime = 0;
    std::function<void()> complete;
    /// Mean scale of one explosion (each is drawn within 0.2 of it).
    float BaseScale = 1;

    /// A controller placed at go's world position now (it does not follow go afterwards).
    static Explosive* Create(engine::Node& go, engine::Vec2 start, engine::Vec2 end, int number, float delay,
                             std::function<void()> complete);
    static Explosive* Create(engine::Component& go, engine::Vec2 start, engine::Vec2 end, int number, float delay,
                             std::function<void()> complete);
    /// One explosion at transform after delay seconds (its position read then).
    void BeginExplosive(engine::Node& transform, float delay);

    void start() override;
};

}  // namespace game
