/*
 * Releases stones on a timer that update starts once and Fire then renews itself.
 */
#include "enemies/StoneHoleManager.h"

#include "core/Utils.h"
#include "enemies/SceneValueError.h"
#include "engine/core/Node.h"
#include "engine/data/SceneLoader.h"

namespace game {

StoneHoleManager::StoneHoleManager() {
    bindMessage("Fire", [this](const std::string&) { Fire(); });
}

void StoneHoleManager::awake() {
    if (!stonePrefab) ThrowSceneValue(*this, "field 'stonePrefab' is missing: the stone it releases");
}

void StoneHoleManager::update() {
    // isActive is not cleared here, so leaving the view does not stop the releases.
    if (isActive || !Utils::IsOnScreen(node(), {1.4f, 1.4f})) return;
    isActive = true;
    BeginStone(0.5f);
}

void StoneHoleManager::BeginStone(float delay) { invoke("Fire", delay); }

void StoneHoleManager::Fire() {
    if (!stonePrefab) return;
    const engine::Vec3 p = node().position();
    // Depth is set to 0 whatever the hole's own; a Stone started there comes forward to -2, past
    // its hittable depth of -1.5.
    stonePrefab->instantiate(engine::Vec3{p.x, p.y, 0});
    BeginStone(10);
}

}  // namespace game
