#include "engine/data/ComponentRegistry.h"

namespace engine {

// Each module of the engine declares its component types in its own file.
void registerPhysicsComponents();
void registerRenderComponents();
void registerAnimationComponents();
void registerUIComponents();
void registerAudioComponents();
void registerDebugComponents();

void registerEngineComponents() {
    static bool done = false;
    if (done) return;
    done = true;
    registerPhysicsComponents();
    registerRenderComponents();
    registerAnimationComponents();
    registerUIComponents();
    registerAudioComponents();
    registerDebugComponents();
}

}  // namespace engine
