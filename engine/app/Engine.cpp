// The run from start to stop and the frame loop; the phases of a frame are numbered as in
// docs/architecture.md ("The frame"). The command line: CommandLine.cpp; scene changes:
// SceneChanges.cpp; dumps and traces: StateDump.cpp; the reports' timing: EngineReports.cpp; the
// menu's demo: DemoPlayback.cpp.
#include "engine/app/Engine.h"

#include <SDL.h>

#include <time.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <thread>

#include "engine/anim/AnimationSystem.h"
#include "engine/app/BenchReport.h"
#include "engine/app/DemoPlayback.h"
#include "engine/app/DesktopWindow.h"
#include "engine/app/FrameClock.h"
#include "engine/app/PacingReport.h"
#include "engine/app/StateDump.h"
#include "engine/app/StopSignals.h"
#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/WallClock.h"
#include "engine/data/ComponentRegistry.h"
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
#include "engine/util/Utf8.h"

namespace engine {
namespace {

// The window as the player left it, kept in the preference store (a windowed game only).
constexpr const char* kWindowWidthKey = "window_width";
constexpr const char* kWindowHeightKey = "window_height";
constexpr const char* kFullscreenKey = "fullscreen";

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

}  // namespace

Engine& Engine::instance() {
    static Engine e;
    return e;
}

Engine::~Engine() = default;

long Engine::framesRun() const { return runFrame_; }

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
    Log::setPrintLevel(logPrintLevel(options));
    Random::seed(options.seed);
    physicsAccumulator_ = 0;
    bench_ = options.bench ? std::make_unique<BenchReport>() : nullptr;
    pacing_ = options.benchWindow ? std::make_unique<PacingReport>() : nullptr;
    PhysicsWorld::instance().setTiming(options.bench);
    pendingScene_.clear();
    pendingAsync_.reset();
    ButtonNavigation::reset();
    if (!openSubsystems(options)) return false;
    if (!loadFirstScene(options.scene)) return false;
    if (!openTrace()) return false;
    // From here on a saved score never holds up a frame (the writer thread takes it to disk).
    PreferenceStore::writeInBackground(true);
    started_ = true;
    return true;
}

bool Engine::openSubsystems(const EngineOptions& options) {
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
    if (!options.headless && !displayAvailable()) {
        std::fprintf(stderr, "gritmarch: %s\n", noDisplayMessage().c_str());
        return false;
    }
    if (!options.headless) nameWindowClass(kWindowClass);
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
    if (!Renderer::instance().headless())
        PreferenceStore::setInt(kFullscreenKey, Renderer::instance().fullscreen() ? 1 : 0);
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
        Notice::show(screenshotNotice(path));
    } else {
        Notice::show("The screenshot could not be saved");
    }
}

void Engine::requestQuit(int exitCode) {
    quit_ = true;
    exitCode_ = exitCode;
}

// Phases 1 to 9 of the frame.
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
    // 2. start: components created last frame start now, before any physics step or update sees
    // them; those the input just made wait for the next frame.
    scene.runStarts(existing);
    // 3. physics at a fixed step of scaled time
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
    scene.runUpdates();                                           // 4. update
    scene.runRoutines();                                          // 5. delayed calls
    AnimationSystem::advanceAnimators(scene, Time::deltaTime());  // 6. animation controllers
    AnimationSystem::advanceTweens(scene, Time::deltaTime());     // 7. tweens
    scene.runLateUpdates();                                       // 8. lateUpdate
    scene.removeDestroyed();                                      // 9. removal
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
    // 1 to 9, then 10. drawing
    if (bench_ || pacing_) {
        measuredFrame();
    } else {
        simulate();
        maybeRender(runFrame_);
    }
    const long frame = Time::frameCount();
    if (screenshotWanted_) {
        screenshotWanted_ = false;
        saveScreenshot();  // the frame just drawn, before the notice covers part of it
    }
    traceFrame();
    // 11. scene changes take effect between frames, after this frame was drawn.
    endDemoWhenDone(frame);
    makePendingSceneChange(frame);
    if (pendingDemo_ && !sceneChangePending()) startPendingDemo();
    if (options_.frames >= 0 && runFrame_ >= options_.frames) requestQuit(0);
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
    writeDumpAndCloseTrace();
    stopDemo();  // the dump above shows the demo as it stood; the player's store comes back now
    for (size_t i = 0; i < options_.screenshots.size(); ++i)
        if (!shotsTaken_[i]) {
            std::fprintf(stderr, "gritmarch: --screenshot %ld:%s: not taken, the run ended at frame %ld\n",
                         options_.screenshots[i].first, options_.screenshots[i].second.c_str(), Time::frameCount());
            outputFailed_ = true;
        }
    printBenchReport();
    if (!Renderer::instance().headless()) {
        int w = 0, h = 0;
        Renderer::instance().windowSize(w, h);
        if (w > 0 && h > 0 &&
            (w != PreferenceStore::getInt(kWindowWidthKey) || h != PreferenceStore::getInt(kWindowHeightKey))) {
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
    printPacingReport(clock.framesDropped(), cpuStarted, playStarted);
    int code = exitCode_;
    stop();
    // A requested output that is missing makes a failed run, whatever the game asked for.
    return code == 0 && outputFailed_ ? 1 : code;
}

}  // namespace engine
