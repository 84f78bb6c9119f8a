#pragma once
// Cycles a material's main texture through a list of textures.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"

namespace game {

class MarterialTexture : public engine::Component {
public:
    ENGINE_COMPONENT(MarterialTexture)
    std::shared_ptr<engine::Material> material;
    float duration = 0.15f;
    std::vector<std::shared_ptr<engine::Texture>> textures;
    int index = 0;
    float timeCount = 0;

    void update() override;
};

}  // namespace game
