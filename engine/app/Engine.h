#pragma once
// The frame loop. One Engine runs the whole process: it reads the command line (CommandLine.h),
// opens the window (or runs headless), loads scenes by name and steps fixed 60 Hz frames in the
// order documented in docs/architecture.md; it writes dumps and traces (StateDump.h), the
// benchmarks' reports and plays the menu's demo (DemoPlayback.h).
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/app/CommandLine.h"

namespace engine {

class BenchReport;
class PacingReport;
class Scene;
class TraceFile;
struct DemoRun;

/// A background scene load: the current scene keeps running until the new one replaces it.
struct SceneLoad {
    std::string name;
    bool isDone = false;
    bool failed = false;  ///< done, but the scene could not be loaded (the old one runs on)
    float progress = 0;
};

class Engine {
public:
    using SceneBuilder = std::function<void(Scene&)>;
    using DumpSection = std::function<void(nlohmann::json& out)>;

    /// Adds a game flag; register before parseArgs so that it parses and shows in --help.
    static void addFlag(GameFlag flag);

    static Engine& instance();
    ~Engine();

    /// Parses the command line into options. Returns -1 to go on, or the exit code to stop with
    /// (0 after --help, 2 after one error line naming a bad flag).
    static int parseArgs(int argc, char** argv, EngineOptions& options);
    static std::string usage();
    /// The version --version prints ("gritmarch VERSION"); set by the program before parseArgs.
    static void setVersion(const std::string& version);

    /// Runs the game until quit or --frames; returns the exit code.
    int run(const EngineOptions& options);

    // The pieces of run(), for tests that step frames themselves.
    /// Opens the subsystems and loads the first scene; false (after one error line) when it cannot.
    bool start(const EngineOptions& options);
    /// Runs one frame: input, start, physics, updates, delayed calls, animation, tweens, late
    /// updates, removal, drawing when a window, a screenshot or the benchmark wants it, then the
    /// scene changes asked for (the numbered phases of docs/architecture.md).
    void frame();
    /// Writes the dump and the recording and closes the subsystems.
    void stop();

    // Scenes
    /// Code-built scenes, found by name before content/Scenes/NAME.json.
    static void registerScene(const std::string& name, SceneBuilder builder);
    static bool sceneExists(const std::string& name);
    /// The name the game starts with when --scene is not given.
    static void setDefaultScene(const std::string& name);
    /// Loads a scene in place of the current one at the end of this frame (at once when no frame runs).
    /// While a change is pending further requests are ignored.
    void loadScene(const std::string& name);
    /// The same in the background: the current scene runs on until the new one replaces it. A
    /// request while another is pending is ignored and returns the pending load.
    std::shared_ptr<SceneLoad> loadSceneAsync(const std::string& name);
    /// A scene change was requested and has not happened yet (input is held back meanwhile).
    bool sceneChangePending() const { return !pendingScene_.empty() || pendingAsync_ != nullptr; }
    /// Runs before each scene is built (the game sets its current level from the name).
    static void setSceneLoadHook(std::function<void(const std::string&)> hook);
    /// Told the message (naming the file) when a scene change fails during the game; the scene
    /// that was running goes on. At start such a failure ends the run with exit code 2 instead.
    static void setSceneErrorHook(std::function<void(const std::string&)> hook);
    Scene* scene() const { return scene_.get(); }

    /// Plays a recorded run (the menu's demo) after this frame: the clock, the random source and
    /// the input start afresh, as in the run made with --scene `scene` --seed `seed` --record, and
    /// the recording plays for `frames` frames. Any press of the player, or the end, loads
    /// `returnScene`. False (nothing happens) while a change is pending or the file cannot be read.
    bool playDemo(const std::string& scene, const std::string& scriptPath, uint64_t seed, long frames,
                  const std::string& returnScene);
    bool demoPlaying() const;

    /// The application went to the background (true) or came back (false).
    void applicationPause(bool paused);
    /// The application is in the background now (the window lost focus, or the phone sent it away).
    bool applicationAway() const { return paused_; }
    /// Full screen or windowed; a window remembers the choice in the preference store.
    void setFullscreen(bool on);
    void requestQuit(int exitCode = 0);
    bool quitting() const { return quit_; }

    // State dumps: the engine's own keys plus those the game adds. A section under the empty key
    // writes into the whole object (several top-level keys, or none when it has nothing to say).
    static void addDumpSection(const std::string& key, DumpSection section);
    void writeDump(nlohmann::json& out) const;
    /// The "census" dump key: objects and components alive in the scene, root objects by name.
    void writeCensus(nlohmann::json& out) const;
    std::string dumpText() const;

    const EngineOptions& options() const { return options_; }
    long framesRun() const;

private:
    static std::string& programVersion();
    // Start and the frame (Engine.cpp).
    /// The preference store, content, layers, window, sound and input, as the options ask.
    bool openSubsystems(const EngineOptions& options);
    /// Destroys the scene, then closes sound and drawing (in that order: objects release into them).
    void releaseScene();
    void pumpEvents();
    /// Phases 1 to 9 of a frame.
    void simulate();
    /// Phase 10: draws when a window, a screenshot or the benchmark wants it; returns whether it drew.
    bool maybeRender(long frame);
    /// F12: the last frame into the player's pictures folder, with a notice naming the file.
    void saveScreenshot();

    // Scene changes (SceneChanges.cpp).
    /// The --scene given, or the default; false after one error line when it cannot be loaded.
    bool loadFirstScene(const std::string& requested);
    bool replaceScene(const std::string& name, bool mayFallBack = true);
    bool changeScene(const std::string& name);
    void reportSceneError(const std::string& message);
    /// Phase 11: the change asked for during the frame (`frame`: the simulation's frame count).
    void makePendingSceneChange(long frame);

    // Dumps and traces (StateDump.cpp).
    bool openTrace();
    /// A line of the trace when this frame is one of every --trace-every.
    void traceFrame();
    /// At stop: the --dump file, and the trace closed; a failure is one line and a failed run.
    void writeDumpAndCloseTrace();

    // The reports (EngineReports.cpp).
    /// Phases 1 to 10 timed for --bench or --bench-window.
    void measuredFrame();
    void printBenchReport();
    void printPacingReport(long framesDropped, double cpuStarted, double playStarted);

    // The menu's demo (DemoPlayback.cpp).
    void startPendingDemo();
    /// Ends the demo when the player pressed something, its frames are over or the game quits,
    /// and goes back to its return scene.
    void endDemoWhenDone(long frame);
    /// Ends the demo, if one plays, and gives the player's store back.
    void stopDemo();

    std::unique_ptr<DemoRun> pendingDemo_, demo_;
    long runFrame_ = 0;  // frames since start; a demo restarts the simulation's count, not this

    EngineOptions options_;
    std::unique_ptr<Scene> scene_;
    std::string pendingScene_;
    std::string loadError_;  ///< why the last scene load failed; empty when it did not
    std::shared_ptr<SceneLoad> pendingAsync_;
    long asyncReadyFrame_ = 0;
    double physicsAccumulator_ = 0;
    bool quit_ = false;
    int exitCode_ = 0;
    bool started_ = false;
    bool paused_ = false;
    std::unique_ptr<TraceFile> trace_;  // only with --trace
    bool screenshotWanted_ = false;
    bool outputFailed_ = false;             ///< a dump, trace, recording or screenshot was not written
    std::vector<bool> shotsTaken_;          ///< per --screenshot, whether its frame was drawn
    std::unique_ptr<BenchReport> bench_;    // only with --bench
    double physicsSeconds_ = 0;             // this frame's physics steps, while benchmarking
    bool skipWindowDraw_ = false;           // a catch-up frame the display will never show
    std::unique_ptr<PacingReport> pacing_;  // only with --bench-window
};

}  // namespace engine
