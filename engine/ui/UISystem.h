#pragma once
// The user-interface layer: canvases drawn over the world and pointer events sent to the topmost
// graphic under the pointer.

namespace engine {

class Scene;

class UISystem {
public:
    /// Draws the scene's active canvases over the world.
    static void draw(Scene& scene);
};

}  // namespace engine
