#include "engine/anim/AnimationSystem.h"

// Placeholder until animation controllers and tweens land.
namespace engine {
void AnimationSystem::advanceAnimators(Scene&, float) {}
void AnimationSystem::advanceTweens(Scene&, float) {}
}  // namespace engine
