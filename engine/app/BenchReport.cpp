#include "engine/app/BenchReport.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "engine/app/SampleStats.h"

namespace engine {
namespace {

/// Rounded to a tenth of a microsecond: more digits would only be noise.
double ms(double v) { return std::round(v * 1e4) / 1e4; }

}  // namespace

std::string BenchReport::hashText(const std::string& text) {
    uint64_t h = 1469598103934665603ull;
    // Unsigned, so bytes of 0x80 and up do not sign-extend into the upper bits of h where plain
    // char is signed.
    for (unsigned char c : text) {
        h ^= c;
        h *= 1099511628211ull;
    }
    char out[17];
    std::snprintf(out, sizeof out, "%016llx", static_cast<unsigned long long>(h));
    return out;
}

// The -1 that marks no pending load is raised to 0 first; loads of 0.2 s and 0.3 s before one
// frame add up to 0.5 s.
void BenchReport::sceneLoaded(double seconds) { pendingLoad_ = std::max(pendingLoad_, 0.0) + seconds; }

void BenchReport::frameDone(long frame, double simSeconds, double physicsSeconds, double box2dSeconds,
                            double renderSeconds) {
    // Load frames are counted too, so this total can exceed the number of samples.
    ++frames_;
    if (pendingLoad_ >= 0) {
        longestLoad_ = std::max(longestLoad_, pendingLoad_ + simSeconds + renderSeconds);
        pendingLoad_ = -1;
        return;
    }
    if (samples_.empty()) samples_.reserve(4096);
    samples_.push_back({frame, float(simSeconds * 1e3), float(physicsSeconds * 1e3), float(box2dSeconds * 1e3),
                        float(renderSeconds * 1e3)});
}

std::string BenchReport::summary(const std::string& scene, const std::string& dumpText) const {
    std::vector<float> sim, physics, box2d, render;
    float worst = 0;
    long worstFrame = 0;
    for (const Sample& s : samples_) {
        sim.push_back(s.sim);
        physics.push_back(s.physics);
        box2d.push_back(s.box2d);
        render.push_back(s.render);
        if (s.sim > worst) {
            worst = s.sim;
            worstFrame = s.frame;
        }
    }
    // A load still waiting for its first frame (the run ended right after it) counts as it is.
    const double load = std::max(longestLoad_, pendingLoad_);
    nlohmann::ordered_json out;
    out["bench"] = "gritmarch";
    out["scene"] = scene;
    out["frames"] = frames_;
    out["simMeanMs"] = ms(sampleMean(sim));
    out["simP99Ms"] = ms(sampleQuantile(sim, 0.99));
    out["simMaxMs"] = ms(worst);
    out["simMaxFrame"] = worstFrame;
    out["physicsMeanMs"] = ms(sampleMean(physics));
    out["box2dMeanMs"] = ms(sampleMean(box2d));
    out["renderMeanMs"] = ms(sampleMean(render));
    out["renderP99Ms"] = ms(sampleQuantile(render, 0.99));
    out["loadMs"] = ms(load * 1e3);
    out["peakRssMb"] = std::round(peakRssMegabytes() * 10.0) / 10.0;
    out["dumpHash"] = hashText(dumpText);
    // Whatever the game read, what it writes is UTF-8: bytes that are not are replaced.
    return out.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace engine
