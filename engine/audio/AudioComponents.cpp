#include "engine/data/ComponentRegistry.h"

namespace engine {

// The audio module's component types, as scenes and templates name them.
void registerAudioComponents() {}

}  // namespace engine
