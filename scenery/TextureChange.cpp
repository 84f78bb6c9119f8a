/*
 * Moves through a sprite list by elapsed time, ending in the completion call and this component's
 * removal.
 */
#include "scenery/TextureChange.h"

#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "scenery/FlipbookStep.h"

namespace game {

void TextureChange::Init(std::vector<std::shared_ptr<engine::Sprite>> frames, float frameTime,
                         std::function<void()> onComplete) {
    sprites = std::move(frames);
    duration = frameTime;
    complete = std::move(onComplete);
}

void TextureChange::start() { _renderer = node().getComponent<engine::SpriteRenderer>(); }

void TextureChange::update() {
    timeCount += engine::Time::deltaTime();
    // With three sprites at 0.1 s, sprites[1] shows at 0.1 s, sprites[2] at 0.2 s, and the end
    // comes at 0.3 s.
    while (takeFlipbookStep(timeCount, duration)) {
        ++index;
        if (index < static_cast<int>(sprites.size())) {
            if (_renderer) _renderer->sprite = sprites[static_cast<size_t>(index)];
            continue;
        }
        if (complete) complete();
        node().scene()->destroy(this);
        // Without this return, leftover time could run the completion again.
        return;
    }
}

}  // namespace game
