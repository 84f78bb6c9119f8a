#pragma once
// What `--bench` measures: every frame's simulation, physics and drawing time, the longest scene
// load, and at exit one JSON line with the means, the 99th percentiles, the worst frame, the peak
// memory and a hash of the final dump (two builds that print the same hash ran the same game).
//
// The first frame after a scene load counts towards that load (it starts the new objects and
// makes their textures), not towards the frame figures. Timers read the monotonic clock a few
// times a frame; bench/core.cpp measures what one reading costs.
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class BenchReport {
public:
    /// 64-bit FNV-1a of the text, as 16 hex digits.
    static std::string hashText(const std::string& text);

    /// A scene was built in that many seconds; the next frame is added to its load.
    void sceneLoaded(double seconds);
    /// One frame: simulation (updates, physics, callbacks, removal), the physics world's own steps,
    /// Box2D's part of them, and drawing, all in seconds.
    void frameDone(long frame, double simSeconds, double physicsSeconds, double box2dSeconds, double renderSeconds);
    /// The JSON line, given the scene the run ended in and the final dump's text.
    std::string summary(const std::string& scene, const std::string& dumpText) const;

private:
    struct Sample {
        long frame;
        float sim, physics, box2d, render;  // milliseconds
    };
    std::vector<Sample> samples_;
    long frames_ = 0;
    double pendingLoad_ = -1;  // seconds of a load whose first frame has not run yet
    double longestLoad_ = 0;
};

}  // namespace engine
