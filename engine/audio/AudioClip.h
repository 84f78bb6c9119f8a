#pragma once
// A sound loaded by resource path: "Sounds/FX/Jump" is content/Sounds/FX/Jump.wav or .ogg.
// The length comes from the decoded samples (WAV) or the stream's last granule (Ogg Vorbis), so it
// is exact with or without a sound device; the mixer's copy of the samples exists only with one.
#include <memory>
#include <string>

struct Mix_Chunk;

namespace engine {

class AudioClip {
public:
    /// The clip at that resource path (cached, the same object every time); nullptr plus one log
    /// line (per path) when it is missing or cannot be read.
    static std::shared_ptr<AudioClip> loadResource(const std::string& path);
    /// Forgets every cached clip and every remembered miss (tests, content reloads).
    static void clearCache();

    AudioClip(std::string path, std::string name, std::string file);
    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    /// The file's base name ("Jump"); the sound player matches music by its ending.
    const std::string& name() const { return name_; }
    /// The resource path it was loaded by ("Sounds/FX/Jump").
    const std::string& path() const { return path_; }
    const std::string& file() const { return file_; }
    /// Seconds, from the sample count and rate.
    float length() const { return frequency_ > 0 ? static_cast<float>(double(samples_) / frequency_) : 0.0f; }
    /// Sample frames (one per channel set) and the rate they play at.
    long long samples() const { return samples_; }
    int frequency() const { return frequency_; }
    int channels() const { return channels_; }

    /// The mixer's decoded copy, made on first need while a device is open; nullptr without one
    /// or when the mixer cannot decode the file (logged once).
    Mix_Chunk* chunk();
    /// Frees the mixer copies of all live clips; the device is about to close.
    static void releaseAllChunks();

private:
    friend struct ClipReader;
    std::string path_;
    std::string name_;
    std::string file_;
    long long samples_ = 0;
    int frequency_ = 0;
    int channels_ = 0;
    Mix_Chunk* chunk_ = nullptr;
    bool chunkFailed_ = false;
};

}  // namespace engine
