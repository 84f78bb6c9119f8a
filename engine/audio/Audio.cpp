#include "engine/audio/Audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

constexpr int kFirstChannels = 16;

struct Device {
    bool open = false;
    float master = 1;
    float music = 1, effects = 1;
    bool muted = false;                // the window is in the background
    std::vector<AudioSource*> owners;  // one slot per mixer channel, null when free
};

Device& device() {
    static Device d;
    return d;
}

void clearDriverVariable() {
#ifdef _WIN32
    _putenv_s("SDL_AUDIODRIVER", "");
#else
    unsetenv("SDL_AUDIODRIVER");
#endif
}

void logSilent() { Log::info("audio: no sound device, playing silently"); }

}  // namespace

void Audio::init(bool headless) {
    if (device().open) return;
    if (headless || !openMixer(nullptr)) logSilent();
}

bool Audio::initWithDriver(const char* driver) {
    if (device().open) return true;
    if (openMixer(driver)) return true;
    logSilent();
    return false;
}

bool Audio::openMixer(const char* driver) {
    // SDL 2 takes the driver's name only from the environment; put back whatever was there.
    std::string previous;
    const bool hadPrevious = SDL_getenv("SDL_AUDIODRIVER") != nullptr;
    if (hadPrevious) previous = SDL_getenv("SDL_AUDIODRIVER");
    if (driver) SDL_setenv("SDL_AUDIODRIVER", driver, 1);
    const bool subsystem = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    if (driver) {
        if (hadPrevious)
            SDL_setenv("SDL_AUDIODRIVER", previous.c_str(), 1);
        else
            clearDriverVariable();
    }
    if (!subsystem) return false;
    // The dummy and disk drivers only pretend to have speakers: unless asked for by name, that
    // counts as no device, and the sources keep time on their own.
    const char* current = SDL_GetCurrentAudioDriver();
    const bool pretend = !current || std::strcmp(current, "dummy") == 0 || std::strcmp(current, "disk") == 0;
    if ((pretend && !driver) || Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Mix_Init(MIX_INIT_OGG);
    const int channels = Mix_AllocateChannels(kFirstChannels);
    device().owners.assign(static_cast<size_t>(std::max(channels, 0)), nullptr);
    device().open = true;
    return true;
}

void Audio::shutdown() {
    Device& d = device();
    if (!d.open) return;
    Mix_HaltChannel(-1);
    // Sources go on keeping time silently; their clips give back the mixer's copies.
    for (AudioSource* owner : std::vector<AudioSource*>(d.owners))
        if (owner) owner->channel_ = -1;
    d.owners.clear();
    AudioClip::releaseAllChunks();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    d.open = false;
}

bool Audio::hasDevice() { return device().open; }

void Audio::setMasterVolume(float volume) {
    Device& d = device();
    d.master = std::clamp(volume, 0.0f, 1.0f);
    for (AudioSource* owner : d.owners)
        if (owner) owner->applyVolume();
}

float Audio::masterVolume() { return device().master; }

void Audio::setMusicVolume(float volume) {
    device().music = std::clamp(volume, 0.0f, 1.0f);
    setMasterVolume(device().master);  // applies every volume again
}
float Audio::musicVolume() { return device().music; }
void Audio::setEffectsVolume(float volume) {
    device().effects = std::clamp(volume, 0.0f, 1.0f);
    setMasterVolume(device().master);  // applies every volume again
}
float Audio::effectsVolume() { return device().effects; }
void Audio::setMuted(bool muted) {
    device().muted = muted;
    setMasterVolume(device().master);  // applies every volume again
}
bool Audio::muted() { return device().muted; }

float Audio::gainFor(bool music) {
    const Device& d = device();
    return d.muted ? 0.0f : d.master * (music ? d.music : d.effects);
}

int Audio::channelCount() { return static_cast<int>(device().owners.size()); }

int Audio::acquireChannel(AudioSource* owner) {
    Device& d = device();
    if (!d.open) return -1;
    auto freeSlot = [&]() -> int {
        for (size_t i = 0; i < d.owners.size(); ++i)
            if (!d.owners[i]) return static_cast<int>(i);
        return -1;
    };
    int channel = freeSlot();
    if (channel < 0) {
        // One-shots that ran out hand their channels back before we ask the mixer for more.
        for (AudioSource* other : std::vector<AudioSource*>(d.owners))
            if (other) other->refresh();
        channel = freeSlot();
    }
    if (channel < 0) {
        const int had = static_cast<int>(d.owners.size());
        const int now = Mix_AllocateChannels(std::max(kFirstChannels, had * 2));
        if (now <= had) return -1;
        d.owners.resize(static_cast<size_t>(now), nullptr);
        channel = had;
    }
    d.owners[static_cast<size_t>(channel)] = owner;
    return channel;
}

void Audio::releaseChannel(int channel, const AudioSource* owner) {
    Device& d = device();
    if (channel < 0 || channel >= static_cast<int>(d.owners.size()) || d.owners[static_cast<size_t>(channel)] != owner)
        return;
    Mix_HaltChannel(channel);
    d.owners[static_cast<size_t>(channel)] = nullptr;
}

}  // namespace engine
