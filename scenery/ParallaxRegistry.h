#pragma once
// Registration of the parallax scenery (BGParallax, Cloud, BGResize) with the data loader, and
// CameraDrift, which moves a camera at a fixed speed in scenes that show off the scenery.
#include "engine/core/Component.h"
#include "engine/math/Vec.h"

namespace game {

/// Registers the parallax component types (idempotent); also registers the map components.
void registerParallaxComponents();

/// Moves its object at a fixed speed in world units per second of scaled time: a stand-in for the
/// level camera in scenes that only show the background (ParallaxTest).
class CameraDrift : public engine::Component {
public:
    ENGINE_COMPONENT(CameraDrift)
    engine::Vec2 speed{2, 0};
    void update() override;
};

}  // namespace game
