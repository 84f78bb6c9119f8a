#include "scenery/BridgePieces.h"

#include <stdexcept>
#include <string>

#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Layers.h"
#include "engine/render/SpriteRenderer.h"

namespace game {

namespace {
constexpr float kPlank = 0.64f;
// The middle planks cycle through these looks so a long bridge does not look stamped out.
constexpr int kMiddles[] = {2, 3, 2, 5, 6, 2, 3};
}  // namespace

void BridgePieces::awake() {
    if (pieces < 1 || pieces > kMaxPieces)
        throw std::runtime_error("BridgePieces.pieces must be from 1 to " + std::to_string(kMaxPieces) + ", got " +
                                 std::to_string(pieces));
    if (!sheet || sheet->size() < 7)
        throw std::runtime_error("BridgePieces.sheet must be the bridge's sheet of 8 sprites");
    const int groundLayer = engine::Layers::nameToLayer("Ground");
    for (int i = 0; i < pieces; ++i) {
        engine::Node* plank = node().scene()->createNode("Bridge", &node());
        plank->setLocalPosition({kPlank * static_cast<float>(i), 0, 0});
        plank->setTag("Ground");
        if (groundLayer >= 0) plank->setLayer(groundLayer);
        const int look = pieces == 1 ? 0 : i == 0 ? 0 : i == pieces - 1 ? 4 : kMiddles[i % 7];
        plank->addComponent<engine::SpriteRenderer>()->sprite = sheet->at(look);
        // The walkable top is the plank line at the sprite's pivot.
        auto* ground = plank->addComponent<engine::BoxCollider>();
        ground->setSize({kPlank, 0.2f});
        ground->setOffset({kPlank * 0.5f, -0.1f});
    }
}

}  // namespace game
