/*
 * Runs a level's opening: start sets both animations going and, after a delay, isMove lets
 * fixedUpdate slide the halves apart. Once the lower half is far enough down, Play starts the
 * hero, sets the game state and destroys the panel.
 */
#include "ui/PanelReady.h"

#include <stdexcept>

#include "core/GameManager.h"
#include "engine/core/Scene.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "scenery/TextureChangeUI.h"

namespace game {

void PanelReady::start() {
    auto banner = engine::Sprite::loadAll("Images/UI/Game/Start/banner_start");
    auto caption = engine::Sprite::loadAll("Images/UI/Game/Start/start");
    // Only the first seven frames are used; the size test keeps resize from padding a shorter list
    // with empty entries.
    if (caption.size() > 7) caption.resize(7);
    if (imageBanner) imageBanner->node().addComponent<TextureChangeUI>()->Init(banner, 0.05f, 20, [] {});
    if (imageStart) imageStart->node().addComponent<TextureChangeUI>()->Init(caption, 0.05f, 20, [] {});
    // The halves are scene references: without them the slide cannot run, so say so once.
    if (!topBanner || !bottonBanner) throw std::runtime_error("PanelReady needs its topBanner and bottonBanner");
    CallFunc(1, [this] { isMove = true; });
}

void PanelReady::fixedUpdate() {
    if (!isMove || !topBanner || !bottonBanner) return;
    // A fixed distance per physics step, whatever the frame rate.
    engine::Vec3 top = topBanner->localPosition(), bottom = bottonBanner->localPosition();
    topBanner->setLocalPosition({top.x, top.y + 5, top.z});
    bottonBanner->setLocalPosition({bottom.x, bottom.y - 5, bottom.z});
    // Starting from y = 0 this takes 169 steps, since -840 itself is not below the limit and -845
    // is.
    if (bottonBanner->localPosition().y < -840) Play();
}

void PanelReady::Play() {
    if (isDestroyed()) return;
    // The hook may be unset, and calling an empty std::function throws.
    if (BeginHero) BeginHero();
    GameManager::State = GameState::Playing;
    node().scene()->destroy(&node());
}

}  // namespace game
