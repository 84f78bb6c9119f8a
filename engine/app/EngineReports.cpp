// The frame as the reports measure it: --bench times the simulation, the physics, Box2D's part and
// the drawing of every frame (BenchReport), --bench-window what every shown frame's drawing cost
// and when it was presented (PacingReport); and the JSON line each prints at exit.
#include <cstdio>

#include "engine/app/BenchReport.h"
#include "engine/app/Engine.h"
#include "engine/app/PacingReport.h"
#include "engine/core/Scene.h"
#include "engine/core/WallClock.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

void Engine::measuredFrame() {
    if (bench_) {
        physicsSeconds_ = 0;
        const double simStarted = wallSeconds();
        simulate();
        const double simEnded = wallSeconds();
        maybeRender(runFrame_);
        const double renderEnded = wallSeconds();
        bench_->frameDone(runFrame_, simEnded - simStarted, physicsSeconds_,
                          PhysicsWorld::instance().takeBox2dSeconds(), renderEnded - simEnded);
    } else {
        simulate();
        const double drawStarted = wallSeconds();
        const bool shown = maybeRender(runFrame_);
        const double drawEnded = wallSeconds();
        pacing_->frameDone(runFrame_, shown, drawEnded, drawEnded - drawStarted);
    }
}

void Engine::printBenchReport() {
    if (!bench_) return;
    std::printf("%s\n", bench_->summary(scene_ ? scene_->name() : "", dumpText()).c_str());
    std::fflush(stdout);
    bench_.reset();
    PhysicsWorld::instance().setTiming(false);
}

void Engine::printPacingReport(long framesDropped, double cpuStarted, double playStarted) {
    if (!pacing_) return;
    pacing_->framesDropped(framesDropped);
    const double cpu = PacingReport::processCpuSeconds() - cpuStarted;
    std::printf("%s\n", pacing_->summary(scene_ ? scene_->name() : "", cpu, wallSeconds() - playStarted).c_str());
    std::fflush(stdout);
    pacing_.reset();
}

}  // namespace engine
