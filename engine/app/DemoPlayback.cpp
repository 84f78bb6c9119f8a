#include "engine/app/DemoPlayback.h"

#include <fstream>
#include <sstream>

#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/ButtonNavigation.h"
#include "engine/util/RegularFile.h"

namespace engine {

bool Engine::playDemo(const std::string& scene, const std::string& scriptPath, uint64_t seed, long frames,
                      const std::string& returnScene) {
    if (demo_ || pendingDemo_ || sceneChangePending() || !sceneExists(scene)) return false;
    std::string why;
    std::optional<std::string> text = readRegularFile(scriptPath, &why);
    if (!text) {
        Log::error(scriptPath + ": cannot open the demo recording (it " + why + ")");
        return false;
    }
    pendingDemo_ = std::make_unique<DemoRun>(DemoRun{scene, scriptPath, std::move(*text), seed, frames, returnScene});
    return true;
}

bool Engine::demoPlaying() const { return demo_ != nullptr; }

// Between frames, the demo's level starts exactly as a run with --scene and --seed did when it was
// recorded: frame 0, time 0, the same random numbers, no input held.
void Engine::startPendingDemo() {
    std::unique_ptr<DemoRun> demo = std::move(pendingDemo_);
    if (!Input::instance().startReplay(demo->text, demo->path)) return;
    PreferenceStore::beginSandbox();  // whatever the demo's level stores is forgotten at its end
    Time::restartClock();
    Random::seed(demo->seed);
    physicsAccumulator_ = 0;
    ButtonNavigation::reset();
    if (!replaceScene(demo->scene)) {
        Input::instance().stopReplay();
        PreferenceStore::endSandbox();
        loadScene(demo->returnScene);
        return;
    }
    Log::info("demo: " + demo->path);
    demo_ = std::move(demo);
}

void Engine::endDemoWhenDone(long frame) {
    if (!demo_ || !(Input::instance().replayInterrupted() || frame >= demo_->frames || quit_)) return;
    const std::string back = demo_->returnScene;
    stopDemo();
    loadScene(back);
}

void Engine::stopDemo() {
    if (!demo_) return;
    Input::instance().stopReplay();
    PreferenceStore::endSandbox();
    demo_.reset();
}

}  // namespace engine
