#pragma once
// The sound device (SDL2_mixer). Without one (headless, or none present) everything works silently.

namespace engine {

class Audio {
public:
    /// Opens the device unless headless; logs one line when playing silently.
    static void init(bool headless);
    static void shutdown();
    static bool hasDevice();
    /// Master listener volume, 0 to 1; 0 mutes everything without stopping playback.
    static void setMasterVolume(float volume);
    static float masterVolume();
};

}  // namespace engine
