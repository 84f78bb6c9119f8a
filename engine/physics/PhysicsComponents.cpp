#include "engine/data/ComponentRegistry.h"

namespace engine {

// The physics module's component types, as scenes and templates name them.
void registerPhysicsComponents() {}

}  // namespace engine
