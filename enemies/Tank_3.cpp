#include "enemies/Tank_3.h"

#include "core/Utils.h"
#include "engine/core/Node.h"
#include "engine/render/SpriteRenderer.h"

namespace game {

void Tank_3::CheckSceneValues() const {
    Tank::CheckSceneValues();
    RequireGun(gun);
}

void Tank_3::start() {
    numberBullet = 3;
    gunAnimator = PrepareGun(*gun);
    if (auto* hull = node().getComponent<engine::SpriteRenderer>()) hull->sprite = Frames(kSheet, 0, 0).front();
}

void Tank_3::update() {
    // It waits until it is well inside the view, so the player sees it open.
    if (_state == StateEnum::Sleep && Utils::IsOnScreen(node(), {0.95f, 0.95f})) AnimationOpen();
}

void Tank_3::AnimationOpen() {
    _state = StateEnum::Open;
    PlayFrames(node(), kSheet, 0, 11, 0.1f, [this] { AnimationGun(); });
}

}  // namespace game
