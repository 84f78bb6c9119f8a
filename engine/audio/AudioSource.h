#pragma once
// Plays one clip from a node: music (looping) or a one-shot effect. Playback is tracked in unscaled
// time whether or not a device is open, so isPlaying and time are the same headless and with
// speakers: a one-shot source stops playing once its clip's length has passed. Pausing the game
// (time scale 0) does not pause sound.
#include <memory>

#include "engine/core/Component.h"

namespace engine {

class AudioClip;

class AudioSource : public Component {
public:
    ENGINE_COMPONENT(AudioSource)
    ~AudioSource() override;

    /// What play() plays; a change takes effect at the next play().
    std::shared_ptr<AudioClip> clip;
    /// Repeat the clip until stopped; read by play().
    bool loop = false;
    /// Start playing by itself whenever the source becomes enabled (the first time included).
    bool playOnAwake = true;

    /// Music follows the music volume, everything else the effects volume.
    bool music = false;

    /// 0 to 1, times the master volume and the music or effects volume.
    float volume() const { return volume_; }
    void setVolume(float volume);

    /// Starts the clip from its beginning (also when already playing or paused); nothing without a clip.
    void play();
    /// Holds the position; isPlaying answers false until unpause() or play().
    void pause();
    void unpause();
    void stop();
    bool isPlaying() const;
    bool isPaused() const { return state_ == State::Paused; }
    /// Seconds into the clip (wrapping when looping); 0 when stopped.
    float time() const;
    /// The mixer channel it sounds on, -1 when silent (no device, or not playing).
    int channel() const { return channel_; }

    void onEnable() override;
    void onDisable() override;

private:
    friend class Audio;
    enum class State { Stopped, Playing, Paused };
    double elapsed() const;
    bool finished() const;
    /// Gives the channel back once a one-shot has run its length; Audio calls it before growing.
    void refresh();
    void applyVolume();
    void dropChannel();

    State state_ = State::Stopped;
    double startedAt_ = 0;  // unscaled time at which position 0 played
    double pausedAt_ = 0;
    float volume_ = 1;
    std::shared_ptr<AudioClip> current_;  // the clip as play() found it, kept while it sounds
    bool playLooping_ = false;            // the loop flag as play() found it
    int channel_ = -1;
};

}  // namespace engine
