#include "engine/ui/UISystem.h"

// Placeholder until the canvas lands.
namespace engine {
void UISystem::draw(Scene&) {}
}  // namespace engine
