#pragma once
// A plank bridge laid from its left end: `pieces` planks 0.64 units wide, each a child named
// "Bridge" with its sprite and a piece of ground to stand on, so the level's explosion chain can
// break it plank by plank (a broken plank takes its ground with it).
#include <memory>

#include "engine/core/Component.h"
#include "engine/render/SpriteSheet.h"

namespace game {

class BridgePieces : public engine::Component {
public:
    ENGINE_COMPONENT(BridgePieces)
    /// How many planks; at least 1.
    int pieces = 6;
    /// The longest bridge a level lays: a few hundred planks (each its own body) span far more
    /// than a screen.
    static constexpr int kMaxPieces = 300;
    /// The bridge's sprites: 0 left end, 2, 3, 5, 6 middles, 4 right end.
    std::shared_ptr<engine::SpriteSheet> sheet;

    /// Lays the planks; a bridge without planks or sprites is a scene error.
    void awake() override;
};

}  // namespace game
