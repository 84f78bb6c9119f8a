/*
 * Cycles an image through a sprite list by elapsed time, calling an action as each round ends,
 * until the rounds run out.
 */
#include "scenery/TextureChangeUI.h"

#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "scenery/FlipbookStep.h"

namespace game {

void TextureChangeUI::Init(std::vector<std::shared_ptr<engine::Sprite>> frames, float frameTime, int loops,
                           std::function<void()> onRound) {
    sprites = std::move(frames);
    duration = frameTime;
    loop = loops;
    completeRound = std::move(onRound);
}

void TextureChangeUI::start() { _image = node().getComponent<engine::Image>(); }

void TextureChangeUI::update() {
    timeCount += engine::Time::deltaTime();
    // One long frame can finish several rounds, each with its own completeRound call.
    while (takeFlipbookStep(timeCount, duration)) {
        ++index;
        if (index < static_cast<int>(sprites.size())) {
            if (_image) _image->sprite = sprites[static_cast<size_t>(index)];
            continue;
        }
        index = 0;  // the image keeps the last frame until the next step
        ++loopCount;
        if (completeRound) completeRound();
        // Three sprites at 0.1 s with loop 1: rounds end at 0.3 s and 0.6 s, where loopCount 2
        // exceeds 1.
        if (loopCount > loop) {
            node().scene()->destroy(this);
            return;
        }
    }
}

}  // namespace game
