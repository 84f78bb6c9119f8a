#pragma once
// Scrolls a material's texture offset by a fixed amount at fixed intervals (flowing water).
#include <memory>

#include "engine/core/Component.h"
#include "engine/render/Material.h"

namespace game {

class MarterialOffsetLoop : public engine::Component {
public:
    ENGINE_COMPONENT(MarterialOffsetLoop)
    std::shared_ptr<engine::Material> material;
    engine::Vec2 speed{0.01f, 0.01f};
    float durationChange = 0.2f;
    float timeCount = 0;

    void start() override;
    void update() override;
};

}  // namespace game
