#include "engine/audio/Audio.h"

// Placeholder until the mixer lands.
namespace engine {
namespace { float volume = 1; }
void Audio::init(bool) {}
void Audio::shutdown() {}
bool Audio::hasDevice() { return false; }
void Audio::setMasterVolume(float v) { volume = v; }
float Audio::masterVolume() { return volume; }
}  // namespace engine
