#pragma once
// Figures over a run's timing samples, shared by the bench and window pacing reports.
#include <vector>

namespace engine {

/// The mean of the samples; 0 without samples.
double sampleMean(const std::vector<float>& v);
/// The value a share `q` (0..1) of the samples do not exceed (nearest rank); 0 without samples.
double sampleQuantile(std::vector<float> v, double q);
/// The process's peak resident memory so far, in MB (unrounded); 0 when it cannot be read.
double peakRssMegabytes();

}  // namespace engine
