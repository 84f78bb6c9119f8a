#include "engine/app/PacingReport.h"

#include <sys/resource.h>

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

namespace engine {
namespace {

/// The value a share `q` of the samples do not exceed (nearest rank); 0 without samples.
double quantile(std::vector<float> v, double q) {
    if (v.empty()) return 0;
    const size_t rank = std::max<size_t>(1, size_t(std::ceil(q * double(v.size()))));
    std::nth_element(v.begin(), v.begin() + long(rank - 1), v.end());
    return v[rank - 1];
}

double mean(const std::vector<float>& v) {
    double sum = 0;
    for (float x : v) sum += x;
    return v.empty() ? 0 : sum / double(v.size());
}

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
    if (frame <= kWarmUpFrames) return;
    ++due_;
    if (!shown) return;
    ++shown_;
    if (gaps_.empty()) gaps_.reserve(4096), draws_.reserve(4096);
    if (lastShown_ >= 0) gaps_.push_back(float((now - lastShown_) * 1e3));
    draws_.push_back(float(drawSeconds * 1e3));
    lastShown_ = now;
}

std::string PacingReport::summary(const std::string& scene, double cpuSeconds, double playSeconds) const {
    rusage usage{};
    const double peakRss = getrusage(RUSAGE_SELF, &usage) == 0 ? double(usage.ru_maxrss) / 1024.0 : 0;
    nlohmann::ordered_json out;
    out["bench"] = "gritmarch-window";
    out["scene"] = scene;
    out["framesDue"] = due_ + dropped_;
    out["framesShown"] = shown_;
    out["gapP50Ms"] = rounded(quantile(gaps_, 0.5), 2);
    out["gapP99Ms"] = rounded(quantile(gaps_, 0.99), 2);
    out["gapMaxMs"] = rounded(gaps_.empty() ? 0 : *std::max_element(gaps_.begin(), gaps_.end()), 2);
    out["drawMeanMs"] = rounded(mean(draws_), 2);
    out["drawP99Ms"] = rounded(quantile(draws_, 0.99), 2);
    out["playSeconds"] = rounded(playSeconds, 2);
    out["cpuSeconds"] = rounded(cpuSeconds, 2);
    out["cpuPerSecond"] = rounded(playSeconds > 0 ? cpuSeconds / playSeconds : 0, 2);
    out["peakRssMb"] = rounded(peakRss, 1);
    return out.dump();
}

}  // namespace engine
