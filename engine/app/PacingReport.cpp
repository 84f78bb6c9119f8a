/*
 * Gathers the pacing of a windowed run and turns it into one JSON line. frameDone adds counts and
 * millisecond samples once the warm-up is over, and summary only reads them. framesDropped has to
 * come before summary, or the due count misses the frames given up.
 */
#include "engine/app/PacingReport.h"

#include <sys/resource.h>

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/app/SampleStats.h"

namespace engine {
namespace {

/// Rounded to `digits` decimals: more would only be noise.
double rounded(double v, int digits) {
    const double scale = std::pow(10.0, digits);
    return std::round(v * scale) / scale;
}

}  // namespace

double PacingReport::processCpuSeconds() {
    rusage usage{};
    if (getrusage(RUSAGE_SELF, &usage) != 0) return 0;
    auto seconds = [](const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) * 1e-6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

void PacingReport::frameDone(long frame, bool shown, double now, double drawSeconds) {
    // Frame 31 is the first one counted.
    if (frame <= kWarmUpFrames) return;
    ++due_;
    if (!shown) return;
    ++shown_;
    if (gaps_.empty()) gaps_.reserve(4096), draws_.reserve(4096);
    // Frames not shown leave lastShown_ alone, so the next gap spans them: presents at 1.000 and
    // 1.050 s give 50 ms. The first counted present has no gap to record.
    if (lastShown_ >= 0) gaps_.push_back(float((now - lastShown_) * 1e3));
    draws_.push_back(float(drawSeconds * 1e3));
    lastShown_ = now;
}

std::string PacingReport::summary(const std::string& scene, double cpuSeconds, double playSeconds) const {
    nlohmann::ordered_json out;
    out["bench"] = "gritmarch-window";
    out["scene"] = scene;
    out["framesDue"] = due_ + dropped_;
    out["framesShown"] = shown_;
    out["gapP50Ms"] = rounded(sampleQuantile(gaps_, 0.5), 2);
    out["gapP99Ms"] = rounded(sampleQuantile(gaps_, 0.99), 2);
    // With no gaps max_element returns end(), which must not be dereferenced.
    out["gapMaxMs"] = rounded(gaps_.empty() ? 0 : *std::max_element(gaps_.begin(), gaps_.end()), 2);
    out["drawMeanMs"] = rounded(sampleMean(draws_), 2);
    out["drawP99Ms"] = rounded(sampleQuantile(draws_, 0.99), 2);
    out["playSeconds"] = rounded(playSeconds, 2);
    out["cpuSeconds"] = rounded(cpuSeconds, 2);
    // A play time of zero reports 0 rather than dividing by it.
    out["cpuPerSecond"] = rounded(playSeconds > 0 ? cpuSeconds / playSeconds : 0, 2);
    out["peakRssMb"] = rounded(peakRssMegabytes(), 1);
    // Whatever the game read, what it writes is UTF-8: bytes that are not are replaced.
    return out.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace engine
