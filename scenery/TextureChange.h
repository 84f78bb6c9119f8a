#pragma once
// Plays a list of sprites once on its object's sprite renderer, then runs its completion and
// removes itself (the object stays, showing the last frame).
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

namespace game {

class TextureChange : public engine::Component {
public:
    ENGINE_COMPONENT(TextureChange)
    std::vector<std::shared_ptr<engine::Sprite>> sprites;
    float duration = 0.1f;
    std::function<void()> complete;
    int index = 0;
    float timeCount = 0;

    void Init(std::vector<std::shared_ptr<engine::Sprite>> frames, float frameTime, std::function<void()> onComplete);
    std::function<void()>& Complete() { return complete; }
    void start() override;
    void update() override;

private:
    engine::SpriteRenderer* _renderer = nullptr;
};

}  // namespace game
