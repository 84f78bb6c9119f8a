/*
 * Puts the next texture on the material each time the timer passes duration.
 */
#include "scenery/MarterialTexture.h"

#include "engine/core/Time.h"

namespace game {

void MarterialTexture::update() {
    timeCount += engine::Time::deltaTime();
    if (timeCount <= duration || textures.empty()) return;
    timeCount = 0;
    // The index moves before the swap, so from 0 the first texture set is entry 1.
    if (++index >= static_cast<int>(textures.size())) index = 0;
    if (material) material->mainTexture = textures[static_cast<size_t>(index)];
}

}  // namespace game
