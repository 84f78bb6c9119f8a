// Scenes by name, and changing from one to the next: built from code or read from
// content/Scenes/NAME.json, asked for during a frame and made between frames, in the background
// for a loading screen, and a failed change that keeps the running scene going.
#include <cstdio>
#include <map>

#include "engine/app/BenchReport.h"
#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/WallClock.h"
#include "engine/data/DataError.h"
#include "engine/data/SceneLoader.h"
#include "engine/resources/ContentRoot.h"
#include "engine/util/Utf8.h"

namespace engine {
namespace {
std::map<std::string, Engine::SceneBuilder>& builders() {
    static std::map<std::string, Engine::SceneBuilder> b;
    return b;
}
std::string& defaultScene() {
    static std::string name;
    return name;
}
std::function<void(const std::string&)>& sceneLoadHook() {
    static std::function<void(const std::string&)> hook;
    return hook;
}
std::function<void(const std::string&)>& sceneErrorHook() {
    static std::function<void(const std::string&)> hook;
    return hook;
}
}  // namespace

void Engine::registerScene(const std::string& name, SceneBuilder builder) { builders()[name] = std::move(builder); }

bool Engine::sceneExists(const std::string& name) {
    return builders().count(name) || !findContentFile("Scenes/" + name, {".json"}).empty();
}

void Engine::setDefaultScene(const std::string& name) { defaultScene() = name; }
void Engine::setSceneErrorHook(std::function<void(const std::string&)> hook) { sceneErrorHook() = std::move(hook); }
void Engine::setSceneLoadHook(std::function<void(const std::string&)> hook) { sceneLoadHook() = std::move(hook); }

bool Engine::loadFirstScene(const std::string& requested) {
    std::string first = requested.empty() ? defaultScene() : requested;
    if (first.empty()) {
        std::fprintf(stderr, "gritmarch: no scene to start (use --scene NAME)\n");
        return false;
    }
    if (!sceneExists(first)) {
        std::fprintf(stderr, "gritmarch: unknown scene '%s' (no content/Scenes/%s.json)\n", first.c_str(),
                     first.c_str());
        return false;
    }
    // The first scene's problems are reported as one line on the command line, not twice.
    Log::setPrintLevel(Log::Level::Off);
    const bool loaded = replaceScene(first);
    Log::setPrintLevel(logPrintLevel(options_));
    if (!loaded) {
        std::fprintf(stderr, "gritmarch: cannot load scene '%s': %s\n", toValidUtf8(first).c_str(),
                     toValidUtf8(loadError_).c_str());
        return false;
    }
    return true;
}

bool Engine::replaceScene(const std::string& name, bool mayFallBack) {
    const double loadStarted = bench_ ? wallSeconds() : 0;
    Scene::lastContentError.clear();
    auto next = std::make_unique<Scene>(name);
    const auto builder = builders().find(name);
    const bool fromFile = builder == builders().end();
    // A scene from a file is built asleep while the current one still runs: a missing scene,
    // template or sprite sheet then leaves the current scene exactly as it was.
    std::vector<Component*> asleep;
    if (fromFile) {
        try {
            auto file = findContentFile("Scenes/" + name, {".json"});
            if (file.empty()) throw DataError("Scenes/" + name + ".json", "no such scene");
            asleep = SceneLoader::loadSceneAsleep(*next, file.string());
        } catch (const std::exception& e) {
            // The first bad file met is the cause; what the loader threw may only be its consequence.
            if (Scene::lastContentError.empty()) Scene::lastContentError = e.what();
            Log::error(e.what());
        }
        if (!Scene::lastContentError.empty()) {
            next.reset();  // none of its code ran: it goes without a trace
            loadError_ = Scene::lastContentError;
            reportSceneError(loadError_);
            return false;
        }
    }
    const std::string previous = scene_ ? scene_->name() : std::string();
    if (scene_) scene_->handOverPersistent(*next);
    scene_.reset();  // the old scene's destroy hooks run here
    Scene::setActive(next.get());
    scene_ = std::move(next);
    if (sceneLoadHook()) sceneLoadHook()(name);
    try {
        if (fromFile)
            Scene::wakeComponents(asleep);
        else
            builder->second(*scene_);
    } catch (const std::exception& e) {
        // The first bad file met is the cause; what the builder threw may only be its consequence.
        if (Scene::lastContentError.empty()) Scene::lastContentError = e.what();
        Log::error(e.what());
    }
    if (bench_) bench_->sceneLoaded(wallSeconds() - loadStarted);
    // A component that met a bad content file while waking up (a map, a controller) spoils the load.
    loadError_ = Scene::lastContentError;
    if (loadError_.empty()) return true;
    const std::string error = loadError_;
    // Too late to keep the old scene: a fresh copy of it stands in for the broken one.
    if (started_ && mayFallBack && !previous.empty() && replaceScene(previous, false))
        Log::info("back in scene '" + previous + "'");
    loadError_ = error;
    reportSceneError(error);
    return false;
}

void Engine::reportSceneError(const std::string& message) {
    if (started_ && sceneErrorHook()) sceneErrorHook()(message);
}

bool Engine::changeScene(const std::string& name) {
    if (!sceneExists(name)) {
        // Leaving for nothing would strand the player on an empty screen: the current scene stays.
        std::string message = "scene '" + name + "' does not exist (no content/Scenes/" + name + ".json)";
        Log::error(message);
        if (sceneErrorHook()) sceneErrorHook()(message);
        return false;
    }
    return replaceScene(name);
}

void Engine::loadScene(const std::string& name) {
    if (!started_) {
        replaceScene(name);
        return;
    }
    // Two taps before the load would otherwise change scene twice (or to a level that is not there).
    if (sceneChangePending()) return;
    pendingScene_ = name;
}

std::shared_ptr<SceneLoad> Engine::loadSceneAsync(const std::string& name) {
    if (pendingAsync_) return pendingAsync_;
    if (!pendingScene_.empty()) return std::make_shared<SceneLoad>();  // an immediate change is pending: ignored
    pendingAsync_ = std::make_shared<SceneLoad>();
    pendingAsync_->name = name;
    asyncReadyFrame_ = Time::frameCount() + 2;  // a loading screen gets at least one frame to show
    return pendingAsync_;
}

void Engine::makePendingSceneChange(long frame) {
    if (!pendingScene_.empty()) {
        std::string name = std::move(pendingScene_);
        pendingScene_.clear();
        pendingAsync_.reset();
        changeScene(name);
    } else if (pendingAsync_ && frame >= asyncReadyFrame_) {
        auto load = std::move(pendingAsync_);
        load->failed = !changeScene(load->name);
        load->progress = 1;
        load->isDone = true;
    }
}

}  // namespace engine
