#include "engine/app/Engine.h"

#include <SDL.h>

#include <time.h>

#include <algorithm>
#include <limits>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <thread>

#include "engine/anim/AnimationSystem.h"
#include "engine/app/BenchReport.h"
#include "engine/app/FrameClock.h"
#include "engine/app/PacingReport.h"
#include "engine/app/PathCheck.h"
#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/WallClock.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/DataError.h"
#include "engine/data/SceneLoader.h"
#include "engine/input/Input.h"
#include "engine/physics/Layers.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/UserFolders.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/render/Renderer.h"
#include "engine/resources/ContentRoot.h"
#include "engine/ui/ButtonNavigation.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/Notice.h"
#include "engine/ui/UISystem.h"
#include "engine/app/StopSignals.h"
#include "engine/util/RegularFile.h"
#include "engine/util/Utf8.h"

namespace engine {
namespace {
std::map<std::string, Engine::SceneBuilder>& builders() {
    static std::map<std::string, Engine::SceneBuilder> b;
    return b;
}
std::vector<std::pair<std::string, Engine::DumpSection>>& dumpSections() {
    static std::vector<std::pair<std::string, Engine::DumpSection>> s;
    return s;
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
std::vector<GameFlag>& gameFlags() {
    static std::vector<GameFlag> flags;
    return flags;
}
std::ofstream traceStream;

// The window as the player left it, kept in the preference store (a windowed game only).
constexpr const char* kWindowWidthKey = "window_width";
constexpr const char* kWindowHeightKey = "window_height";
constexpr const char* kFullscreenKey = "fullscreen";

// One line naming the flag and the path of the first file on the command line that cannot be
// used; true when every one can.
bool commandLinePathsUsable(const EngineOptions& o) {
    auto report = [](const char* flag, const std::string& path, const std::string& problem) {
        std::fprintf(stderr, "gritmarch: %s %s: %s\n", flag, path.c_str(), problem.c_str());
        return false;
    };
    std::string problem;
    if (!o.inputFile.empty() && !(problem = inputPathProblem(o.inputFile)).empty())
        return report("--input", o.inputFile, problem);
    if (!o.recordFile.empty() && !(problem = outputPathProblem(o.recordFile)).empty())
        return report("--record", o.recordFile, problem);
    if (!o.dumpFile.empty() && !(problem = outputPathProblem(o.dumpFile)).empty())
        return report("--dump", o.dumpFile, problem);
    if (!o.traceFile.empty() && !(problem = outputPathProblem(o.traceFile)).empty())
        return report("--trace", o.traceFile, problem);
    if (!o.prefsDir.empty() && std::filesystem::exists(o.prefsDir) && !std::filesystem::is_directory(o.prefsDir))
        return report("--prefs-dir", o.prefsDir, "is not a folder");
    const long lastFrame = o.frames >= 0 ? std::max(o.frames, 1L) : -1;  // at least one frame runs
    for (const auto& [frame, file] : o.screenshots) {
        const std::string shot = std::to_string(frame) + ":" + file;
        if (frame < 1) return report("--screenshot", shot, "frames are counted from 1");
        if (lastFrame >= 0 && frame > lastFrame)
            return report("--screenshot", shot, "the run ends at frame " + std::to_string(lastFrame));
        if (!(problem = outputPathProblem(file)).empty()) return report("--screenshot", shot, problem);
    }
    return true;
}

// A window catches up at most a quarter of a second of missed frames; after a longer stall the
// game goes on from where it was.
constexpr int kMaxCatchUpFrames = 15;

/// Sleeps until `deadline`, seconds on the clock of wallSeconds(), in one absolute sleep: no
/// polling, and no lateness added by the time taken to decide how long to sleep.
void sleepUntil(double deadline) {
    using namespace std::chrono;
    const steady_clock::time_point when{duration_cast<steady_clock::duration>(duration<double>(deadline))};
#if defined(__linux__) || defined(__ANDROID__)
    // steady_clock is CLOCK_MONOTONIC here.
    const auto since = when.time_since_epoch();
    timespec ts{};
    ts.tv_sec = time_t(duration_cast<seconds>(since).count());
    ts.tv_nsec = long(duration_cast<nanoseconds>(since - seconds(ts.tv_sec)).count());
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &ts, nullptr) == EINTR) {}
#else
    std::this_thread::sleep_until(when);
#endif
}

bool parseLong(const char* text, long& out) {
    char* end = nullptr;
    errno = 0;
    long v = std::strtol(text, &end, 10);
    if (!text[0] || *end || errno == ERANGE) return false;  // a number beyond a long is never clamped
    out = v;
    return true;
}
}  // namespace

Engine& Engine::instance() {
    static Engine e;
    return e;
}

Engine::~Engine() = default;

void Engine::addFlag(GameFlag flag) {
    for (auto& f : gameFlags())
        if (f.name == flag.name) { f = std::move(flag); return; }
    gameFlags().push_back(std::move(flag));
}

std::string Engine::usage() {
    std::string text =
        "usage: gritmarch [--headless] [--scene NAME] [--frames N] [--seed N] [--input FILE] [--record FILE]\n"
        "                 [--prefs-dir DIR] [--content-dir DIR] [--screenshot N:FILE.png]... [--dump FILE.json]\n"
        "                 [--trace FILE.jsonl] [--trace-every K] [--bench] [--bench-window] [--help]\n"
        "  --bench: headless; draws every frame off screen and prints one JSON line of timings at exit\n"
        "  --bench-window: in a window; prints at exit one JSON line of the frame pacing (frames due and\n"
        "    shown, the gaps between shown frames) and the CPU seconds used per second of play\n";
    for (auto& f : gameFlags())
        text += "  " + f.name + (f.valueName.empty() ? "" : " " + f.valueName) + ": " + f.help + "\n";
    return text;
}

int Engine::parseArgs(int argc, char** argv, EngineOptions& o) {
    auto fail = [](const std::string& message) {
        std::fprintf(stderr, "gritmarch: %s\n", message.c_str());
        return 2;
    };
    for (int i = 1; i < argc; ++i) {
        std::string flag = argv[i];
        auto value = [&](const char*& out) {
            if (i + 1 >= argc) return false;
            out = argv[++i];
            return true;
        };
        const char* v = nullptr;
        long n = 0;
        if (flag == "--help" || flag == "-h") {
            std::fputs(usage().c_str(), stdout);
            return 0;
        } else if (flag == "--headless") {
            o.headless = true;
        } else if (flag == "--scene") {
            if (!value(v)) return fail("--scene needs a scene name");
            o.scene = v;
        } else if (flag == "--frames") {
            if (!value(v) || !parseLong(v, n) || n < 0)
                return fail(std::string("--frames needs a whole number of frames from 0 to ") +
                            std::to_string(std::numeric_limits<long>::max()) + (v ? std::string(", got '") + v + "'" : ""));
            o.frames = n;
        } else if (flag == "--seed") {
            if (!value(v) || !parseLong(v, n)) return fail("--seed needs a whole number");
            o.seed = static_cast<uint64_t>(n);
            o.seedGiven = true;
        } else if (flag == "--input") {
            if (!value(v)) return fail("--input needs a file");
            o.inputFile = v;
        } else if (flag == "--record") {
            if (!value(v)) return fail("--record needs a file");
            o.recordFile = v;
        } else if (flag == "--prefs-dir") {
            if (!value(v)) return fail("--prefs-dir needs a folder");
            o.prefsDir = v;
        } else if (flag == "--content-dir") {
            if (!value(v)) return fail("--content-dir needs a folder");
            std::error_code ec;
            if (!std::filesystem::is_directory(v, ec)) return fail(std::string("--content-dir: no such folder '") + v + "'");
            o.contentDir = v;
        } else if (flag == "--screenshot") {
            if (!value(v)) return fail("--screenshot needs N:FILE.png");
            std::string shot = v;
            size_t colon = shot.find(':');
            if (colon == std::string::npos || !parseLong(shot.substr(0, colon).c_str(), n) || colon + 1 >= shot.size())
                return fail("--screenshot needs N:FILE.png, got '" + shot + "'");
            o.screenshots.emplace_back(n, shot.substr(colon + 1));
        } else if (flag == "--dump") {
            if (!value(v)) return fail("--dump needs a file");
            o.dumpFile = v;
        } else if (flag == "--trace") {
            if (!value(v)) return fail("--trace needs a file");
            o.traceFile = v;
        } else if (flag == "--trace-every") {
            if (!value(v) || !parseLong(v, n) || n < 1) return fail("--trace-every needs a whole number above 0");
            o.traceEvery = n;
        } else if (flag == "--bench") {
            o.bench = true;
            o.headless = true;
        } else if (flag == "--bench-window") {
            o.benchWindow = true;
        } else {
            auto game = std::find_if(gameFlags().begin(), gameFlags().end(), [&](auto& f) { return f.name == flag; });
            if (game == gameFlags().end()) return fail("unknown flag '" + flag + "' (see --help)");
            std::string given;
            if (!game->valueName.empty()) {
                if (!value(v)) return fail(flag + " needs " + game->valueName);
                given = v;
            }
            if (std::string error = game->handler ? game->handler(given) : ""; !error.empty()) return fail(error);
        }
    }
    if (o.benchWindow && o.headless)
        return fail(std::string("--bench-window measures a window; it cannot go with ") + (o.bench ? "--bench" : "--headless"));
    return -1;
}

void Engine::registerScene(const std::string& name, SceneBuilder builder) { builders()[name] = std::move(builder); }

bool Engine::sceneExists(const std::string& name) {
    return builders().count(name) || !findContentFile("Scenes/" + name, {".json"}).empty();
}

void Engine::setDefaultScene(const std::string& name) { defaultScene() = name; }
void Engine::setSceneErrorHook(std::function<void(const std::string&)> hook) { sceneErrorHook() = std::move(hook); }
void Engine::setSceneLoadHook(std::function<void(const std::string&)> hook) { sceneLoadHook() = std::move(hook); }
void Engine::addDumpSection(const std::string& key, DumpSection section) {
    for (auto& s : dumpSections())
        if (s.first == key) { s.second = std::move(section); return; }
    dumpSections().emplace_back(key, std::move(section));
}

long Engine::framesRun() const { return runFrame_; }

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
        if (fromFile) Scene::wakeComponents(asleep);
        else builder->second(*scene_);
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

bool Engine::start(const EngineOptions& options) {
    StopSignals::install();  // before SDL starts, which then leaves the two signals to it
    options_ = options;
    registerEngineComponents();
    quit_ = false;
    exitCode_ = 0;
    runFrame_ = 0;
    demo_.reset();
    pendingDemo_.reset();
    outputFailed_ = false;
    shotsTaken_.assign(options.screenshots.size(), false);
    if (!commandLinePathsUsable(options)) return false;
    Time::reset();
    Log::clear();
    Random::seed(options.seed);
    physicsAccumulator_ = 0;
    bench_ = options.bench ? std::make_unique<BenchReport>() : nullptr;
    pacing_ = options.benchWindow ? std::make_unique<PacingReport>() : nullptr;
    PhysicsWorld::instance().setTiming(options.bench);
    pendingScene_.clear();
    pendingAsync_.reset();
    ButtonNavigation::reset();
    if (!options.prefsDir.empty()) PreferenceStore::setDirectory(options.prefsDir);
    if (!options.contentDir.empty()) setContentRoot(std::filesystem::absolute(options.contentDir));
    const auto layers = contentRoot() / "Settings/Layers.json";
    if (std::error_code ec; std::filesystem::exists(layers, ec)) {
        try {
            Layers::loadFile(layers.string());
        } catch (const std::exception& e) {
            std::fprintf(stderr, "gritmarch: %s\n", toValidUtf8(e.what()).c_str());
            return false;
        }
    } else {
        Layers::noteMissingFile(layers.string());
    }
    // The store is read here, before the first scene, so that a problem with it prints like others.
    int windowW = std::clamp(PreferenceStore::getInt(kWindowWidthKey, 1280), 320, 7680);
    int windowH = std::clamp(PreferenceStore::getInt(kWindowHeightKey, 720), 180, 4320);
    bool fullscreen = PreferenceStore::getInt(kFullscreenKey, 0) != 0;
    if (options.headless) windowW = 1280, windowH = 720, fullscreen = false;
    if (!Renderer::instance().init(options.headless, windowW, windowH, "Gritmarch", fullscreen)) return false;
    Audio::init(options.headless);
    Audio::setMuted(false);
    paused_ = false;
    if (std::string dir = PreferenceStore::directory(); !dir.empty())
        Input::setPadMappingFile((std::filesystem::path(dir) / "gamecontrollerdb.txt").string());
    Input::setFocusHandler([this](bool focused) { applicationPause(!focused); });
    Input::instance().reset();
    if (!options.inputFile.empty() && !Input::instance().loadScript(options.inputFile)) return false;
    if (!options.recordFile.empty() && !Input::instance().startRecording(options.recordFile)) return false;
    std::string first = options.scene.empty() ? defaultScene() : options.scene;
    if (first.empty()) {
        std::fprintf(stderr, "gritmarch: no scene to start (use --scene NAME)\n");
        return false;
    }
    if (!sceneExists(first)) {
        std::fprintf(stderr, "gritmarch: unknown scene '%s' (no content/Scenes/%s.json)\n", first.c_str(), first.c_str());
        return false;
    }
    // The first scene's problems are reported as one line on the command line, not twice.
    Log::setPrintLevel(Log::Level::Off);
    const bool loaded = replaceScene(first);
    Log::setPrintLevel(Log::Level::Debug);
    if (!loaded) {
        std::fprintf(stderr, "gritmarch: cannot load scene '%s': %s\n", toValidUtf8(first).c_str(), toValidUtf8(loadError_).c_str());
        return false;
    }
    if (!options.traceFile.empty()) {
        traceStream.clear();
        traceStream.open(options.traceFile, std::ios::trunc);
        traceOpen_ = traceStream.good();
        if (!traceOpen_) {
            std::fprintf(stderr, "gritmarch: --trace %s: cannot be written\n", options.traceFile.c_str());
            return false;
        }
    }
    // From here on a saved score never holds up a frame (the writer thread takes it to disk).
    PreferenceStore::writeInBackground(true);
    started_ = true;
    return true;
}

void Engine::pumpEvents() {
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
            case SDL_QUIT: requestQuit(0); break;
            case SDL_APP_WILLENTERBACKGROUND: applicationPause(true); break;
            case SDL_APP_DIDENTERFOREGROUND: applicationPause(false); break;
            case SDL_WINDOWEVENT:
                // Focus goes through the input, so that a recording replays it.
                if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                    Renderer::instance().onResize(event.window.data1, event.window.data2);
                break;
            case SDL_KEYDOWN:
                if (!event.key.repeat && (event.key.keysym.sym == SDLK_F11 ||
                    (event.key.keysym.sym == SDLK_RETURN && (event.key.keysym.mod & KMOD_ALT)))) {
                    setFullscreen(!Renderer::instance().fullscreen());
                    continue;
                }
                if (!event.key.repeat && event.key.keysym.sym == SDLK_F12) {
                    screenshotWanted_ = true;
                    continue;
                }
                break;
            default: break;
        }
        Input::instance().handleEvent(event);
    }
}

void Engine::applicationPause(bool paused) {
    if (paused == paused_ || !scene_) return;
    paused_ = paused;
    // A phone may end a game in the background without a word: what it saved is on the disk first.
    if (paused) PreferenceStore::flush();
    Audio::setMuted(paused);  // nothing sounds from a game in the background
    scene_->broadcastApplicationPause(paused);
}

void Engine::setFullscreen(bool on) {
    Renderer::instance().setFullscreen(on);
    if (!Renderer::instance().headless()) PreferenceStore::setInt(kFullscreenKey, Renderer::instance().fullscreen() ? 1 : 0);
}

void Engine::saveScreenshot() {
    const std::string folder = picturesFolder();
    if (folder.empty()) {
        Notice::show("No folder to save the screenshot in");
        return;
    }
    const std::string path = screenshotPath(folder);
    if (Renderer::instance().screenshot(path)) {
        Log::info("screenshot " + path);
        Notice::show("Screenshot " + std::filesystem::path(path).filename().string());
    } else {
        Notice::show("The screenshot could not be saved");
    }
}

void Engine::requestQuit(int exitCode) {
    quit_ = true;
    exitCode_ = exitCode;
}

void Engine::simulate() {
    Scene& scene = *scene_;
    Time::beginFrame();
    ++runFrame_;
    const size_t existing = scene.componentCount();
    // 1. input; while a scene change is pending the loading screen takes it all. Scripts count the
    // run's frames; a demo's recording counts the simulation's, which restarted with the demo.
    Input::instance().setBlocked(sceneChangePending());
    Input::instance().beginFrame(runFrame_, Time::frameCount());
    ButtonNavigation::update(scene);
    if (Input::instance().quitRequested()) requestQuit(0);
    if (std::string wanted = Input::instance().takeSceneRequest(); !wanted.empty()) loadScene(wanted);
    // Components created last frame start now, before any physics step or update sees them; those
    // the input just made wait for the next frame.
    scene.runStarts(existing);
    // 2. physics at a fixed step of scaled time
    physicsAccumulator_ += Time::deltaTime();
    while (physicsAccumulator_ + 1e-7 >= Time::kFixedStep) {
        physicsAccumulator_ -= Time::kFixedStep;
        Time::setInFixedStep(true);
        scene.runFixedUpdates();
        if (bench_) {
            const double stepStarted = wallSeconds();
            PhysicsWorld::instance().step();
            physicsSeconds_ += wallSeconds() - stepStarted;
        } else {
            PhysicsWorld::instance().step();
        }
        Time::setInFixedStep(false);
    }
    // 3 to 7
    scene.runUpdates();
    scene.runRoutines();
    AnimationSystem::advanceAnimators(scene, Time::deltaTime());
    AnimationSystem::advanceTweens(scene, Time::deltaTime());
    scene.runLateUpdates();
    // 8. removal (drawing follows in maybeRender)
    scene.removeDestroyed();
}

bool Engine::maybeRender(long frame) {
    bool wanted = (!Renderer::instance().headless() && !skipWindowDraw_) || bench_;
    bool shotDue = screenshotWanted_;  // F12 reads the frame back, so it must be kept readable
    for (auto& shot : options_.screenshots)
        if (shot.first == frame) shotDue = true;
    if (!wanted && !shotDue) return false;
    Renderer::instance().render(*scene_, shotDue);
    for (size_t i = 0; i < options_.screenshots.size(); ++i) {
        const auto& shot = options_.screenshots[i];
        if (shot.first != frame) continue;
        shotsTaken_[i] = true;
        if (!Renderer::instance().screenshot(shot.second)) {
            Log::error("screenshot " + shot.second + " could not be written");
            outputFailed_ = true;
        }
    }
    return true;
}

void Engine::frame() {
    pumpEvents();
    if (bench_) {
        physicsSeconds_ = 0;
        const double simStarted = wallSeconds();
        simulate();
        const double simEnded = wallSeconds();
        maybeRender(runFrame_);
        const double renderEnded = wallSeconds();
        bench_->frameDone(runFrame_, simEnded - simStarted, physicsSeconds_,
                          PhysicsWorld::instance().takeBox2dSeconds(), renderEnded - simEnded);
    } else if (pacing_) {
        simulate();
        const double drawStarted = wallSeconds();
        const bool shown = maybeRender(runFrame_);
        const double drawEnded = wallSeconds();
        pacing_->frameDone(runFrame_, shown, drawEnded, drawEnded - drawStarted);
    } else {
        simulate();
        maybeRender(runFrame_);
    }
    const long frame = Time::frameCount();
    if (screenshotWanted_) {
        screenshotWanted_ = false;
        saveScreenshot();  // the frame just drawn, before the notice covers part of it
    }
    // Flushed line by line, so a watcher (the soak) sees how far the run is.
    if (traceOpen_ && runFrame_ % options_.traceEvery == 0) traceStream << dumpText() << std::endl;
    if (demo_ && (Input::instance().replayInterrupted() || frame >= demo_->frames || quit_)) {
        Input::instance().stopReplay();
        PreferenceStore::endSandbox();
        const std::string back = demo_->returnScene;
        demo_.reset();
        loadScene(back);
    }
    // Scene changes take effect between frames, after this frame was drawn.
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
    if (pendingDemo_ && !sceneChangePending()) startPendingDemo();
    if (options_.frames >= 0 && runFrame_ >= options_.frames) requestQuit(0);
}

bool Engine::playDemo(const std::string& scene, const std::string& scriptPath, uint64_t seed, long frames,
                      const std::string& returnScene) {
    if (demo_ || pendingDemo_ || sceneChangePending() || !sceneExists(scene)) return false;
    std::string why;
    std::optional<std::string> text = readRegularFile(scriptPath, &why);
    if (!text) {
        Log::error(scriptPath + ": cannot open the demo recording (it " + why + ")");
        return false;
    }
    pendingDemo_ = std::make_unique<Demo>(Demo{scene, scriptPath, std::move(*text), seed, frames, returnScene});
    return true;
}

bool Engine::demoPlaying() const { return demo_ != nullptr; }

// Between frames, the demo's level starts exactly as a run with --scene and --seed did when it was
// recorded: frame 0, time 0, the same random numbers, no input held.
void Engine::startPendingDemo() {
    std::unique_ptr<Demo> demo = std::move(pendingDemo_);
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

void Engine::stop() {
    if (!started_) {
        // A start that failed part-way may have built half a scene: it goes before the systems
        // its objects lean on (animators, sounds, textures) are closed or destroyed at exit.
        releaseScene();
        return;
    }
    started_ = false;
    if (!Input::instance().finishRecording()) outputFailed_ = true;
    PreferenceStore::flush();  // a write that failed is in the log before the dump shows it
    if (!options_.dumpFile.empty()) {
        std::ofstream out(options_.dumpFile, std::ios::trunc);
        out << dumpText() << '\n';
        out.close();
        if (!out) {
            std::fprintf(stderr, "gritmarch: --dump %s: cannot be written\n", options_.dumpFile.c_str());
            outputFailed_ = true;
        }
    }
    if (traceOpen_) {
        traceStream.close();
        if (!traceStream) {
            std::fprintf(stderr, "gritmarch: --trace %s: writing failed\n", options_.traceFile.c_str());
            outputFailed_ = true;
        }
    }
    traceOpen_ = false;
    // The dump above shows the demo as it stood; the player's store comes back now.
    if (demo_) {
        Input::instance().stopReplay();
        PreferenceStore::endSandbox();
        demo_.reset();
    }
    for (size_t i = 0; i < options_.screenshots.size(); ++i)
        if (!shotsTaken_[i]) {
            std::fprintf(stderr, "gritmarch: --screenshot %ld:%s: not taken, the run ended at frame %ld\n",
                         options_.screenshots[i].first, options_.screenshots[i].second.c_str(), Time::frameCount());
            outputFailed_ = true;
        }
    if (bench_) {
        std::printf("%s\n", bench_->summary(scene_ ? scene_->name() : "", dumpText()).c_str());
        std::fflush(stdout);
        bench_.reset();
        PhysicsWorld::instance().setTiming(false);
    }
    if (!Renderer::instance().headless()) {
        int w = 0, h = 0;
        Renderer::instance().windowSize(w, h);
        if (w > 0 && h > 0 && (w != PreferenceStore::getInt(kWindowWidthKey) || h != PreferenceStore::getInt(kWindowHeightKey))) {
            PreferenceStore::setInt(kWindowWidthKey, w);
            PreferenceStore::setInt(kWindowHeightKey, h);
        }
    }
    releaseScene();
    PreferenceStore::writeInBackground(false);  // every change is on the disk before the game ends
}

void Engine::releaseScene() {
    Input::instance().finishRecording();
    Input::setFocusHandler(nullptr);
    Scene::setActive(nullptr);
    scene_.reset();
    Audio::shutdown();
    FontLibrary::clear();
    Renderer::instance().shutdown();
}

int Engine::run(const EngineOptions& options) {
    if (!start(options)) {
        stop();
        return 2;
    }
    // Real time decides how many fixed frames run; the display only shows the latest.
    FrameClock clock(1.0 / 60.0, kMaxCatchUpFrames);
    const double playStarted = wallSeconds();
    const double cpuStarted = pacing_ ? PacingReport::processCpuSeconds() : 0;
    clock.start(playStarted);
    while (!quit_) {
        if (const int sig = StopSignals::received()) {
            requestQuit(128 + sig);
            break;
        }
        if (options_.headless) {
            frame();
            continue;
        }
        int due = clock.takeDue(wallSeconds());
        if (due == 0) {
            sleepUntil(clock.nextDeadline());
            continue;
        }
        // Frames the display will never show are simulated without drawing: only the last one
        // of a catch-up is drawn, so a slow draw cannot keep the game behind.
        for (int i = 0; i < due && !quit_; ++i) {
            skipWindowDraw_ = i + 1 < due;
            frame();
        }
        skipWindowDraw_ = false;
    }
    if (pacing_) {
        pacing_->framesDropped(clock.framesDropped());
        const double cpu = PacingReport::processCpuSeconds() - cpuStarted;
        std::printf("%s\n", pacing_->summary(scene_ ? scene_->name() : "", cpu, wallSeconds() - playStarted).c_str());
        std::fflush(stdout);
        pacing_.reset();
    }
    int code = exitCode_;
    stop();
    // A requested output that is missing makes a failed run, whatever the game asked for.
    return code == 0 && outputFailed_ ? 1 : code;
}

void Engine::writeDump(nlohmann::json& out) const {
    out["frame"] = Time::frameCount();
    if (demo_) out["demo"] = true;  // a recorded run is playing (the menu's demo)
    out["time"] = Time::time();
    out["timeScale"] = Time::timeScale();
    out["scene"] = scene_ ? scene_->name() : "";
    writeCensus(out["census"]);
    PreferenceStore::writeDump(out["prefs"]);
    for (auto& [key, section] : dumpSections()) {
        try {
            if (key.empty()) section(out);  // a writer of several top-level keys
            else section(out[key]);
        } catch (const std::exception& e) {
            out[key] = std::string("error: ") + e.what();
        }
    }
    out["log"] = Log::lines();
}

void Engine::writeCensus(nlohmann::json& out) const {
    // What lives in the scene: a soak compares these between rounds to find objects never freed.
    long nodes = 0;
    nlohmann::json roots = nlohmann::json::object();
    if (scene_)
        for (auto& root : scene_->roots()) {
            if (root->isDestroyed()) continue;
            root->forEachInTree([&](const Node&) { ++nodes; });
            auto& count = roots[root->name()];
            count = count.is_null() ? 1 : count.get<long>() + 1;
        }
    out["nodes"] = nodes;
    out["components"] = scene_ ? scene_->componentCount() : 0;
    out["roots"] = std::move(roots);
}

std::string Engine::dumpText() const {
    nlohmann::json out = nlohmann::json::object();
    writeDump(out);
    // Whatever the game read, what it writes is UTF-8: bytes that are not are replaced.
    return out.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace engine
