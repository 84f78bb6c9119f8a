/*
 * Measures idle time in frames and, once it is long enough, hands the recorded run to the engine,
 * which is told to return to "MainMenu".
 */
#include "ui/MenuDemo.h"

#include <algorithm>
#include <cmath>

#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/resources/ContentRoot.h"

namespace game {
namespace {
// Rounds to the nearest frame at 60 a second: 30 seconds is 1800 frames.
long frames(float seconds) { return std::lround(seconds * 60); }
}  // namespace

void MenuDemo::start() { _shownSince = engine::Engine::instance().framesRun(); }

void MenuDemo::update() {
    engine::Engine& engine = engine::Engine::instance();
    if (_tried || engine.sceneChangePending()) return;
    // Shown at frame 1000 with the last input at 400, the wait counts from 1000 and ends at 2800.
    const long idleFrom = std::max(_shownSince, engine::Input::instance().lastActivityFrame());
    if (engine.framesRun() - idleFrom < frames(idleSeconds)) return;
    _tried = true;  // one try a visit: a broken recording must not be retried every frame
    auto path = engine::findContentFile(recording, {".txt"});
    if (path.empty()) {
        engine::Log::error("demo: no recording " + recording + ".txt");
        return;
    }
    engine.playDemo(scene, path.string(), static_cast<uint64_t>(seed), frames(seconds), "MainMenu");
}

}  // namespace game
