#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/data/ComponentRegistry.h"

namespace engine {

// The audio module's component types, as scenes and templates name them.
void registerAudioComponents() {
    defineComponent<AudioSource>("AudioSource")
        .field("clip", &AudioSource::clip)
        .field("loop", &AudioSource::loop)
        .field("playOnAwake", &AudioSource::playOnAwake)
        .custom("volume", [](AudioSource& s, const nlohmann::json& j, LoadContext& ctx) {
            float v = 1;
            readField(j, v, ctx);
            s.setVolume(v);
        });
}

}  // namespace engine
