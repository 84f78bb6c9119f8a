#include "engine/data/ComponentRegistry.h"

namespace engine {

// The ui module's component types, as scenes and templates name them.
void registerUIComponents() {}

}  // namespace engine
