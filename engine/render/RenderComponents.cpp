#include "engine/data/ComponentRegistry.h"

namespace engine {

// The render module's component types, as scenes and templates name them.
void registerRenderComponents() {}

}  // namespace engine
