#include "engine/anim/Animator.h"
#include "engine/data/ComponentRegistry.h"

namespace engine {

// The anim module's component types, as scenes and templates name them.
void registerAnimationComponents() {
    defineComponent<Animator>("Animator").field("controller", &Animator::controller).field("speed", &Animator::speed);
}

}  // namespace engine
