#pragma once
// Plays a list of sprites on its object's interface image for loop + 1 cycles, running an action
// after each cycle, then removes itself.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"

namespace game {

class TextureChangeUI : public engine::Component {
public:
    ENGINE_COMPONENT(TextureChangeUI)
    std::vector<std::shared_ptr<engine::Sprite>> sprites;
    float duration = 0.1f;
    int loop = 0;
    int loopCount = 0;
    std::function<void()> completeRound;
    int index = 0;
    float timeCount = 0;

    void Init(std::vector<std::shared_ptr<engine::Sprite>> frames, float frameTime, int loops,
              std::function<void()> onRound);
    std::function<void()>& CompleteRound() { return completeRound; }
    void start() override;
    void update() override;

private:
    engine::Image* _image = nullptr;
};

}  // namespace game
