#pragma once
// Runs the hero's test scene (or the playground) through the engine, headless, with input queued
// by code the way a script would feed it.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <unistd.h>

#include "app/GameRegistry.h"
#include "bosses/Boss.h"
#include "core/CameraManager.h"
#include "core/GameManager.h"
#include "core/GamePlay.h"
#include "core/Utils.h"
#include "engine/anim/Animator.h"
#include "engine/app/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Body.h"
#include "engine/physics/Layers.h"
#include "engine/physics/PolygonCollider.h"
#include "enemies/Enemy.h"
#include "hero/Hero.h"
#include "hero/HeroBottom.h"
#include "hero/HeroRegistry.h"
#include "hero/HeroTop.h"
#include "map/MapRegistry.h"
#include "scenery/ParallaxRegistry.h"
#include "ui/PanelReady.h"

namespace herotest {

/// A target the bullets may hit: takes hits while `open`.
class TestEnemy : public game::Enemy {
public:
    bool open = true;
    bool ignoreHero = false;
    bool IsAllowChangeHeath() const override { return open && heath > 0; }
    bool IsIgnoreHero() const override { return ignoreHero; }
};

/// The arena's boss, as far as the camera needs one.
class TestBoss : public game::Boss {
public:
    int begun = 0;
    long begunFrame = -1;
    bool IsAllowChangeHeath() const override { return false; }
    void Begin() override {
        ++begun;
        begunFrame = engine::Time::frameCount();
    }
};

class HeroScene : public ::testing::Test {
protected:
    void SetUp() override {
        game::registerGame();
        game::registerHeroComponents();
        game::registerMapComponents();
        game::registerParallaxComponents();
        dir_ = std::filesystem::temp_directory_path() / ("gritmarch-hero-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
        game::Utils::CurrLevel = 1;
    }
    void TearDown() override {
        engine::Engine::instance().stop();
        engine::Input::instance().reset();
        engine::Time::setTimeScale(1);
        game::Utils::CurrLevel = 1;
        std::filesystem::remove_all(dir_);
    }
    /// Loads the scene and runs its first frames; with play, hands the level over as the ready
    /// panel does and takes the starting shield away.
    void start(const std::string& scene = "HeroTest", bool play = true) {
        engine::EngineOptions o;
        o.headless = true;
        o.scene = scene;
        o.prefsDir = dir_.string();
        ASSERT_TRUE(engine::Engine::instance().start(o));
        frames(2);
        ASSERT_NE(hero(), nullptr);
        if (!play) return;
        auto* ready = engine::Scene::active()->findComponent<game::PanelReady>();
        ASSERT_NE(ready, nullptr);
        ready->Play();
        hero()->_shield->setActive(false);
        frames(1);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine::Engine::instance().frame();
    }
    /// Runs until pred holds (at most limit frames); returns whether it did.
    template <class P>
    bool until(P pred, int limit = 600) {
        for (int i = 0; i < limit; ++i) {
            if (pred()) return true;
            frames(1);
        }
        return pred();
    }
    game::Hero* hero() const { return game::Hero::Instance(); }
    engine::Vec3 heroPos() const { return hero()->node().position(); }
    engine::Vec2 heroVel() const { return hero()->Rigid2D()->velocity(); }
    /// Puts the hero somewhere, at rest.
    void place(engine::Vec2 p) {
        hero()->node().setPosition({p.x, p.y, 0});
        hero()->Rigid2D()->setVelocity({0, 0});
    }
    /// Puts the hero somewhere and lets him come to stand.
    void settle(engine::Vec2 p) {
        place(p);
        frames(1);
        ASSERT_TRUE(until([this] { return hero()->State() != game::Hero::StateEnum::Jump && heroVel().y == 0; }));
    }
    void axis(const std::string& name, float value) { engine::Input::instance().queueAxis(name, value); }
    void jump(bool down) { engine::Input::instance().queueButton("Jump", down); }
    game::CameraManager* cameraManager() const { return engine::Scene::active()->findComponent<game::CameraManager>(); }

    /// Counts the sound effects of a name started since the last call (each plays on an object of
    /// its own named after it, under the "Sound" object).
    int newSounds(const std::string& name) {
        int fresh = 0;
        engine::Node* sound = nullptr;
        for (auto& root : engine::Scene::active()->roots())
            if (root->name() == "Sound") sound = root.get();
        if (!sound) return 0;
        for (auto& child : sound->children())
            if (child->name() == name && seen_.insert(child).second) ++fresh;
        return fresh;
    }
    /// Objects named name in the scene.
    int countNamed(const std::string& name) const {
        int n = 0;
        for (auto& root : engine::Scene::active()->roots())
            if (root->name() == name && !root->isDestroyed()) ++n;
        return n;
    }

    std::filesystem::path dir_;
    std::set<std::shared_ptr<engine::Node>> seen_;
};

}  // namespace herotest
