/*
 * Plays a clip against its own clock, with a mixer channel only as the audible side. play stamps
 * startedAt_ in unscaled time, and position and end follow from that and the clip's length, so a
 * source without a channel (channel_ is -1) behaves the same. Running out changes no state by
 * itself: a finished one-shot keeps its channel until refresh or stop hands it back.
 */
#include "engine/audio/AudioSource.h"

#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Time.h"

namespace engine {
namespace {
// Frames advance unscaled time in steps of 1/60 s as floats; forgive their rounding.
constexpr double kEndSlack = 1e-4;
}  // namespace

AudioSource::~AudioSource() { dropChannel(); }

void AudioSource::setVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    applyVolume();
}

void AudioSource::play() {
    if (!clip) {
        // A clip that did not load (its loader named the file) plays nothing, and what this
        // source played before stops as it would for any new clip.
        stop();
        return;
    }
    state_ = State::Playing;
    startedAt_ = Time::unscaledTime();
    // Clip and loop are fixed here for this run; changing the fields later affects the next play.
    current_ = clip;
    playLooping_ = loop;
    Mix_Chunk* chunk = current_->chunk();
    if (!chunk) {
        // Silences the previous clip while the new one keeps time without sound.
        dropChannel();
        return;
    }
    if (channel_ < 0) channel_ = Audio::acquireChannel(this);
    if (channel_ < 0) return;
    Mix_HaltChannel(channel_);
    // Set before playing, since the channel may still carry another source's volume.
    applyVolume();
    if (Mix_PlayChannel(channel_, chunk, playLooping_ ? -1 : 0) < 0) dropChannel();
}

void AudioSource::pause() {
    if (state_ != State::Playing || finished()) return;
    state_ = State::Paused;
    pausedAt_ = Time::unscaledTime();
    if (channel_ >= 0) Mix_Pause(channel_);
}

void AudioSource::unpause() {
    if (state_ != State::Paused) return;
    state_ = State::Playing;
    // Shifts the start by the pause: started at 10, paused at 12, resumed at 15 gives 13, so 2 s
    // have elapsed.
    startedAt_ += Time::unscaledTime() - pausedAt_;
    if (channel_ >= 0) Mix_Resume(channel_);
}

void AudioSource::stop() {
    state_ = State::Stopped;
    dropChannel();
    current_.reset();
}

bool AudioSource::isPlaying() const { return state_ == State::Playing && !finished(); }

float AudioSource::time() const {
    if (state_ == State::Stopped || finished()) return 0;
    const double length = current_->length();
    const double at = elapsed();
    // A 2 s loop is at 1 after 5 s; the length check avoids fmod by zero.
    if (playLooping_) return length > 0 ? static_cast<float>(std::fmod(at, length)) : 0.0f;
    return static_cast<float>(std::min(at, length));
}

void AudioSource::onEnable() {
    if (playOnAwake && clip) play();
}

void AudioSource::onDisable() { stop(); }

double AudioSource::elapsed() const {
    const double now = state_ == State::Paused ? pausedAt_ : double(Time::unscaledTime());
    return std::max(0.0, now - startedAt_);
}

bool AudioSource::finished() const {
    // A stopped source has no current_ to ask for its length.
    if (state_ == State::Stopped) return false;
    return !playLooping_ && elapsed() + kEndSlack >= current_->length();
}

void AudioSource::refresh() {
    if (state_ != State::Stopped && finished()) stop();
}

void AudioSource::applyVolume() {
    if (channel_ < 0) return;
    // Volume 0.5 with gain 0.5 gives 32 of the mixer's 128.
    Mix_Volume(channel_, static_cast<int>(std::lround(volume_ * Audio::gainFor(music) * MIX_MAX_VOLUME)));
}

void AudioSource::dropChannel() {
    if (channel_ < 0) return;
    Audio::releaseChannel(channel_, this);
    channel_ = -1;
}

}  // namespace engine
