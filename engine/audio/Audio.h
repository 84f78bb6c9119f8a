#pragma once
// The sound device (SDL2_mixer). Without one (headless, or none present) everything works silently:
// clips still load with their exact lengths and sources still keep time, they just make no sound.

namespace engine {

class AudioSource;

class Audio {
public:
    /// Opens the device unless headless; logs one line when playing silently.
    static void init(bool headless);
    /// Opens the mixer on one named SDL audio driver ("dummy" lets tests drive the mixer path
    /// without speakers); returns whether it opened. Silent (with the usual log line) otherwise.
    static bool initWithDriver(const char* driver);
    static void shutdown();
    static bool hasDevice();
    /// Master listener volume, 0 to 1; 0 mutes everything without stopping playback.
    static void setMasterVolume(float volume);
    static float masterVolume();
    /// The player's music and effects volumes, 0 to 1, on top of the master volume.
    static void setMusicVolume(float volume);
    static float musicVolume();
    static void setEffectsVolume(float volume);
    static float effectsVolume();
    /// Silences everything while on (the window is in the background), keeping every volume.
    static void setMuted(bool muted);
    static bool muted();
    /// What a source's own volume is multiplied by: master times music or effects, 0 when muted.
    static float gainFor(bool music);
    /// Mixer channels allocated so far; grows when more effects overlap than there are channels.
    static int channelCount();

private:
    friend class AudioSource;
    /// A free mixer channel for owner (allocating more when all are taken), or -1 without a device.
    static int acquireChannel(AudioSource* owner);
    static void releaseChannel(int channel, const AudioSource* owner);
    static bool openMixer(const char* driver);
};

}  // namespace engine
