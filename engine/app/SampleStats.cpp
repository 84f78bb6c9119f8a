/*
 * Reduces timing samples and process memory use to single figures.
 */
#include "engine/app/SampleStats.h"

#include <sys/resource.h>

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace engine {

double sampleMean(const std::vector<float>& v) {
    double sum = 0;
    for (float x : v) sum += x;
    return v.empty() ? 0 : sum / double(v.size());
}

double sampleQuantile(std::vector<float> v, double q) {
    if (v.empty()) return 0;
    // Five samples at q = 0.5 give rank ceil(2.5) = 3, so index 2; q = 0 is lifted to rank 1.
    const size_t rank = std::max<size_t>(1, size_t(std::ceil(q * double(v.size()))));
    // This reorders the samples, hence the parameter taken by value.
    std::nth_element(v.begin(), v.begin() + long(rank - 1), v.end());
    return v[rank - 1];
}

double peakRssMegabytes() {
    rusage usage{};
    if (getrusage(RUSAGE_SELF, &usage) != 0) return 0;
    return double(usage.ru_maxrss) / 1024.0;  // ru_maxrss is in KiB on Linux
}

}  // namespace engine
