#include "engine/data/ComponentRegistry.h"

namespace engine {

// The anim module's component types, as scenes and templates name them.
void registerAnimationComponents() {}

}  // namespace engine
