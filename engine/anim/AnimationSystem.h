#pragma once
// Advances every animation controller (phase 6 of the frame) and every tween (phase 7).

namespace engine {

class Scene;

class AnimationSystem {
public:
    /// Advances the scene's enabled animators by dt seconds (scaled by each one's speed) and fires
    /// the clip events of the layer that shows.
    static void advanceAnimators(Scene& scene, float dt);
    /// Advances running tweens by dt seconds of scaled time; ends those whose node is gone.
    static void advanceTweens(Scene& scene, float dt);
};

}  // namespace engine
