#include "engine/audio/AudioClip.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/resources/ContentRoot.h"
#include "engine/util/RegularFile.h"

namespace engine {
namespace {

std::map<std::string, std::shared_ptr<AudioClip>>& cache() {
    static std::map<std::string, std::shared_ptr<AudioClip>> clips;  // a null entry remembers a miss
    return clips;
}

// Every clip alive, so the device can take back its chunks before it closes.
std::set<AudioClip*>& liveClips() {
    // Never destroyed: clips held by other statics die after it at exit.
    static auto* clips = new std::set<AudioClip*>;
    return *clips;
}

uint32_t le32(const unsigned char* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t(p[3]) << 24); }
uint64_t le64(const unsigned char* p) { return le32(p) | (uint64_t(le32(p + 4)) << 32); }

constexpr size_t kOggPageHeader = 27;

/// The whole file in one read.
bool readWhole(const std::string& file, std::vector<unsigned char>& out) {
    const std::optional<std::string> text = engine::readRegularFile(file);
    if (!text) return false;
    out.assign(text->begin(), text->end());
    return true;
}

}  // namespace

// Reads the sample count, rate and channel count of a file without any audio device.
struct ClipReader {
    // SDL decodes every WAV flavour it knows (PCM, float, ADPCM) into a buffer we only measure.
    static std::string readWav(AudioClip& clip) {
        SDL_AudioSpec spec;
        Uint8* buffer = nullptr;
        Uint32 bytes = 0;
        if (!SDL_LoadWAV_RW(SDL_RWFromFile(clip.file_.c_str(), "rb"), 1, &spec, &buffer, &bytes)) return SDL_GetError();
        const int frameBytes = int(SDL_AUDIO_BITSIZE(spec.format) / 8) * spec.channels;
        SDL_FreeWAV(buffer);
        if (frameBytes <= 0 || spec.freq <= 0) return "no samples";
        clip.samples_ = bytes / frameBytes;
        clip.frequency_ = spec.freq;
        clip.channels_ = spec.channels;
        return {};
    }

    // Ogg Vorbis: the rate is in the identification header of the first page, and the granule
    // position of the stream's last page is its exact sample count (decoders trim to it).
    static std::string readOgg(AudioClip& clip, const std::vector<unsigned char>& data) {
        if (data.size() < kOggPageHeader + 30) return "too short for an Ogg stream";
        const unsigned char* page = data.data();
        const uint32_t serial = le32(page + 14);
        const size_t segments = page[26];
        const size_t bodyStart = kOggPageHeader + segments;
        if (bodyStart + 16 > data.size()) return "truncated first page";
        const unsigned char* id = page + bodyStart;
        if (id[0] != 1 || std::memcmp(id + 1, "vorbis", 6) != 0) return "not an Ogg Vorbis stream";
        const int channels = id[11];
        const uint32_t rate = le32(id + 12);
        if (channels <= 0 || rate == 0) return "bad Vorbis header";
        // Walk backwards to the last page of this stream that carries a position.
        for (size_t at = data.size() - kOggPageHeader; at > 0; --at) {
            const unsigned char* p = data.data() + at;
            if (std::memcmp(p, "OggS", 4) != 0 || p[4] != 0 || le32(p + 14) != serial) continue;
            const uint64_t granule = le64(p + 6);
            if (granule == ~uint64_t(0) || granule == 0) continue;  // no position, or a header page
            if (granule > (uint64_t(1) << 40)) return "implausible stream length";
            clip.samples_ = static_cast<long long>(granule);
            clip.frequency_ = static_cast<int>(rate);
            clip.channels_ = channels;
            return {};
        }
        return "no audio pages";
    }

    static std::string read(AudioClip& clip) {
        std::vector<unsigned char> data;
        if (!readWhole(clip.file_, data)) return "cannot open the file";
        if (data.size() >= 4 && std::memcmp(data.data(), "RIFF", 4) == 0) return readWav(clip);
        if (data.size() >= 4 && std::memcmp(data.data(), "OggS", 4) == 0) return readOgg(clip, data);
        return "neither WAV nor Ogg Vorbis";
    }
};

AudioClip::AudioClip(std::string path, std::string name, std::string file)
    : path_(std::move(path)), name_(std::move(name)), file_(std::move(file)) {
    liveClips().insert(this);
}

AudioClip::~AudioClip() {
    liveClips().erase(this);
    if (chunk_) Mix_FreeChunk(chunk_);  // halts any channel still playing it
}

std::shared_ptr<AudioClip> AudioClip::loadResource(const std::string& path) {
    auto& clips = cache();
    if (auto it = clips.find(path); it != clips.end()) return it->second;
    auto file = findContentFile(path, {".wav", ".ogg", ""});
    if (file.empty()) {
        Log::warning("audio: missing clip '" + path + "' (no " + path + ".wav or .ogg under " + contentRoot().string() +
                     ")");
        clips[path] = nullptr;
        return nullptr;
    }
    auto clip = std::make_shared<AudioClip>(path, file.stem().string(), file.string());
    if (std::string error = ClipReader::read(*clip); !error.empty()) {
        Log::error("audio: cannot read clip " + file.string() + ": " + error);
        clips[path] = nullptr;
        return nullptr;
    }
    // Decode for the mixer now, so the first play does not wait for it.
    if (Audio::hasDevice()) clip->chunk();
    clips[path] = clip;
    return clip;
}

void AudioClip::clearCache() { cache().clear(); }

Mix_Chunk* AudioClip::chunk() {
    if (chunk_ || chunkFailed_ || !Audio::hasDevice()) return chunk_;
    chunk_ = Mix_LoadWAV_RW(SDL_RWFromFile(file_.c_str(), "rb"), 1);
    if (!chunk_) {
        chunkFailed_ = true;
        Log::error("audio: the mixer cannot decode " + file_ + ": " + Mix_GetError() + "; it plays silently");
    }
    return chunk_;
}

void AudioClip::releaseAllChunks() {
    for (AudioClip* clip : liveClips()) {
        if (clip->chunk_) Mix_FreeChunk(clip->chunk_);
        clip->chunk_ = nullptr;
        clip->chunkFailed_ = false;
    }
}

}  // namespace engine
