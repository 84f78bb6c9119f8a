/*
 * Forwards each call to the static advanceAll of Animator or Tween and keeps no state itself.
 */
#include "engine/anim/AnimationSystem.h"

#include "engine/anim/Animator.h"
#include "engine/anim/Tween.h"

namespace engine {

void AnimationSystem::advanceAnimators(Scene& scene, float dt) { Animator::advanceAll(scene, dt); }

void AnimationSystem::advanceTweens(Scene& scene, float dt) { Tween::advanceAll(scene, dt); }

}  // namespace engine
