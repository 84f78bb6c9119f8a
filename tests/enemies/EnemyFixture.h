#pragma once
// The enemy scenes run headless through the engine, with the hero of the hero scenarios; helpers
// find placed enemies, count effects and place code-made targets.
#include "tests/hero/HeroFixture.h"

#include <string>

#include "engine/physics/BoxCollider.h"

namespace enemytest {

class EnemyScene : public herotest::HeroScene {
protected:
    template <class T>
    T* placed(const std::string& name) const {
        engine::Node* n = engine::Scene::active()->findByName(name);
        return n ? n->getComponent<T>() : nullptr;
    }
    /// Root objects whose name begins with prefix (effects are named after their template).
    int countRoots(const std::string& prefix) const {
        int n = 0;
        for (auto& root : engine::Scene::active()->roots())
            if (root->name().rfind(prefix, 0) == 0 && !root->isDestroyed()) ++n;
        return n;
    }
    template <class T>
    size_t count() const {
        return engine::Scene::active()->findComponents<T>().size();
    }
    int score() const { return game::GameManager::Instance ? game::GameManager::Instance->Score : -1; }
    float cameraX() const { return game::Enemy::CameraPosition().x; }
    /// A code-made target tagged "Enemy" whose collider sits on a child, as tank parts and water
    /// riflemen have theirs.
    herotest::TestEnemy* target(engine::Vec2 at, int heath, bool withBody = true) {
        engine::Node* n = engine::Scene::active()->createNode("Target");
        n->setTag("Enemy");
        n->setLayer(engine::Layers::nameToLayer("Enemy"));
        n->setPosition({at.x, at.y, 0});
        if (withBody) n->addComponent<engine::Body>()->setGravityScale(0);
        engine::Node* hull = engine::Scene::active()->createNode("Hull", n);
        hull->setTag("Enemy");
        hull->setLayer(engine::Layers::nameToLayer("Enemy"));
        hull->addComponent<engine::BoxCollider>()->setSize({0.6f, 1.2f});
        auto* e = n->addComponent<herotest::TestEnemy>();
        e->heath = heath;
        e->Score = heath * 100;
        return e;
    }
};

}  // namespace enemytest
