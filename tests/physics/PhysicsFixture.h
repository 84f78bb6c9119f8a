#pragma once
// A scene without an engine around it, stepped the way the frame loop does: one physics step per
// frame. Bodies and colliders are made in code; ContactLog records the callbacks a node receives.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/Body.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PolygonCollider.h"

namespace physics_test {

using namespace engine;

struct ContactLog : Component {
    struct Entry {
        std::string kind;   // "collisionEnter", "triggerExit", ...
        std::string other;  // the other object's name
        Vec2 normal;
    };
    std::vector<Entry> entries;
    void add(const char* kind, const Contact& c) {
        entries.push_back({kind, c.otherNode ? c.otherNode->name() : "?", c.normal});
    }
    void onCollisionEnter(const Contact& c) override { add("collisionEnter", c); }
    void onCollisionExit(const Contact& c) override { add("collisionExit", c); }
    void onTriggerEnter(const Contact& c) override { add("triggerEnter", c); }
    void onTriggerExit(const Contact& c) override { add("triggerExit", c); }
    int count(const std::string& kind) const {
        int n = 0;
        for (auto& e : entries) n += e.kind == kind;
        return n;
    }
    const Entry* first(const std::string& kind) const {
        for (auto& e : entries)
            if (e.kind == kind) return &e;
        return nullptr;
    }
};

class PhysicsTest : public ::testing::Test {
protected:
    PhysicsTest() {
        PhysicsWorld::instance().reset();
        Layers::reset();
        Time::reset();
        scene_ = std::make_unique<Scene>("physics");
        Scene::setActive(scene_.get());
    }
    ~PhysicsTest() override {
        scene_.reset();
        Scene::setActive(nullptr);
        PhysicsWorld::instance().reset();
        Layers::reset();
        Time::reset();
    }

    Scene& scene() { return *scene_; }

    /// Runs frames the way the engine's loop does, one physics step each.
    void frames(int count) {
        for (int i = 0; i < count; ++i) {
            Time::beginFrame();
            scene_->runStarts();
            Time::setInFixedStep(true);
            scene_->runFixedUpdates();
            PhysicsWorld::instance().step();
            Time::setInFixedStep(false);
            scene_->runUpdates();
            scene_->removeDestroyed();
        }
    }

    /// Hands the objects kept across scene changes to a fresh scene and tears the old one down,
    /// as a scene load does.
    void changeScene() {
        auto next = std::make_unique<Scene>("next");
        scene_->handOverPersistent(*next);
        Scene::setActive(next.get());
        scene_ = std::move(next);  // the old scene goes here
    }

    Node* node(const std::string& name, Vec2 at, Node* parent = nullptr) {
        Node* n = scene_->createNode(name, parent);
        n->setPosition({at.x, at.y, 0});
        return n;
    }
    /// A static box: a collider with no body of its own.
    Node* wall(const std::string& name, Vec2 at, Vec2 size) {
        Node* n = node(name, at);
        n->addComponent<BoxCollider>()->setSize(size);
        return n;
    }
    /// A dynamic box body.
    Node* crate(const std::string& name, Vec2 at, Vec2 size = {1, 1}) {
        Node* n = node(name, at);
        n->addComponent<Body>()->setFixedRotation(true);
        n->addComponent<BoxCollider>()->setSize(size);
        return n;
    }

private:
    std::unique_ptr<Scene> scene_;
};

inline void expectNear(Vec2 actual, Vec2 expected, float tolerance, const std::string& what = "") {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
}

}  // namespace physics_test
