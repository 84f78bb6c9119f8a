#include "core/CameraManager.h"

#include <cmath>

#include "bosses/Boss.h"
#include "core/GameManager.h"
#include "core/Utils.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Layers.h"
#include "hero/Hero.h"

namespace game {

engine::Vec3 CameraManager::HeroPosition() const {
    Hero* hero = Hero::Instance();
    return hero ? hero->node().position() : node().position();
}

void CameraManager::start() {
    CurrMin = Min;
    InitBorder();
}

void CameraManager::InitBorder() {
    const engine::Vec2 half = Utils::ScreenSize();
    const int layer = engine::Layers::nameToLayer(LayerName::Border);
    auto wall = [&](const char* name, float x, float offsetX) {
        engine::Node* n = node().scene()->createNode(name, &node());
        n->setLocalPosition({x, 0, 0});
        if (layer >= 0) n->setLayer(layer);
        auto* box = n->addComponent<engine::BoxCollider>();
        box->setSize({0.2f, 4 * half.y});
        box->setOffset({offsetX, 0});
        box->setFriction(0);  // whatever presses into the edge of the view slides down it
    };
    wall("Left", -half.x, -0.1f);
    wall("Right", half.x, 0.1f);
}

void CameraManager::update() {
    if (GameManager::State != GameState::Wait)
        follow();
    else if (GlidePending())
        glide();
}

void CameraManager::follow() {
    const engine::Vec3 hero = HeroPosition();
    const float x = std::min(Max.x, std::max(CurrMin.x, hero.x));
    float y;
    if (Utils::CurrLevel != 3 || std::fabs(Min.y - Max.y) < 1e-5f) {
        // The hero rides 2 units below the centre; the camera only rises.
        y = std::min(Max.y, std::max(CurrMin.y, hero.y - 2));
    } else {
        // On a climb the height follows horizontal progress.
        const float t = engine::clamp01((x - Min.x) / (Max.x - Min.x));
        y = Min.y + (Max.y - Min.y) * (t * t * (3 - 2 * t));
    }
    const float z = node().position().z;
    node().setPosition({x, y, z});
    const engine::Vec3 p = node().position();
    CurrMin = {p.x, p.y};
}

void CameraManager::glide() {
    const engine::Vec3 p = node().position();
    const engine::Vec3 target{Max.x, Max.y, p.z};
    const engine::Vec3 d = target - p;
    const float distance = d.length();
    // A fixed step a frame, so it moves while game time stands still.
    engine::Vec3 next = distance <= kGlideStep || distance == 0 ? target : p + d * (kGlideStep / distance);
    node().setPosition(next);
    if (!(node().position() == target)) return;
    CurrMin = Max;
    // MoveToMax stays set (the first level's runner cap reads it); the glide itself is over, so a
    // later Wait (a death in the arena, the first boss's dying freeze) leaves the camera standing.
    _glided = true;
    GameManager::State = GameState::Playing;
    // A boss already dead (killed before the lock) stays dead; the glide still hands play back.
    if (Boss* boss = node().scene()->findComponent<Boss>();
        boss && boss->State() != Enemy::StateEnum::Death && boss->Heath() > 0)
        boss->Begin();
    engine::Time::setTimeScale(1);
}

}  // namespace game
