#pragma once
// The whole game run in-process from a chosen scene with a fresh preference store, stepped frame
// by frame; the rewarded continue's service and the sponsor breaks start from nothing each time.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "ads/AdConfig.h"
#include "ads/AdSdk.h"
#include "ads/QuorAdReward.h"
#include "ads/SponsorBreakSdk.h"
#include "app/GameRegistry.h"
#include "core/Utils.h"
#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/ButtonNavigation.h"
#include "engine/ui/Notice.h"

class ScreensFixture : public ::testing::Test {
protected:
    void SetUp() override {
        game::registerGame();
        dir_ = std::filesystem::temp_directory_path() / ("gritmarch-screens-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        engine::PreferenceStore::setDirectory(dir_.string());
        game::Utils::CurrLevel = 1;
        game::AdConfig::ResetForTests();
        game::QuorAdReward::ResetForTests();
        game::SponsorBreakSdk::defaultFill = game::AdFill::Fill;
        game::AdSdk::Set(nullptr);
    }
    void TearDown() override {
        engine::Engine::instance().stop();
        engine::Time::setTimeScale(1);
        game::AdSdk::Set(nullptr);
        std::filesystem::remove_all(dir_);
    }
    /// Starts at the scene with scripted input (FRAME VERB ARGS lines).
    void start(const std::string& scene, const std::string& script = "") {
        engine::EngineOptions o;
        o.headless = true;
        o.scene = scene;
        o.prefsDir = dir_.string();
        if (!script.empty()) {
            o.inputFile = (dir_ / "input.txt").string();
            std::ofstream(o.inputFile) << script;
        }
        ASSERT_TRUE(engine::Engine::instance().start(o));
    }
    void runTo(long frame) {
        while (engine::Time::frameCount() < frame) engine::Engine::instance().frame();
    }
    void run(long frames) { runTo(engine::Time::frameCount() + frames); }
    std::string sceneName() const { return engine::Engine::instance().scene()->name(); }
    /// The names of the buttons a player can press now, in reading order.
    std::vector<std::string> pressable() const {
        std::vector<std::string> out;
        for (engine::Button* b : engine::ButtonNavigation::pressable(*engine::Engine::instance().scene()))
            out.push_back(b->node().name());
        return out;
    }
    void click(const std::string& name) {
        engine::Input::instance().queueClick(name);
        run(1);
    }
    void key(const std::string& name) {
        engine::Input::instance().queueKey(name, true);
        run(1);
        engine::Input::instance().queueKey(name, false);
        run(1);
    }
    std::filesystem::path dir_;
};
