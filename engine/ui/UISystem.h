#pragma once
// The user-interface layer: canvases drawn over the world and pointer events sent to the topmost
// graphic under the pointer (EventSystem). Layout runs before every draw and every pointer event, so
// a changed window size or parent rectangle moves anchored objects at once.
#include <vector>

#include "engine/math/Vec.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class Canvas;
class Graphic;
class Scene;
class Texture;

class UISystem {
public:
    static constexpr float kReferenceWidth = 1920, kReferenceHeight = 1080;

    /// Draws the scene's active canvases over the world.
    static void draw(Scene& scene);
    /// Draws them into another renderer (benchmarks, tools); the screen size is screenSize().
    static void draw(Scene& scene, SDL_Renderer* target);

    /// The output size in pixels: the renderer's, unless set by setScreenSize.
    static Vec2 screenSize();
    /// Fixes the screen size the canvases lay out for (tests, off-screen targets); 0 x 0 follows
    /// the renderer again.
    static void setScreenSize(int width, int height);
    /// Screen pixels per canvas unit: screen height / kReferenceHeight (1 while there is no screen).
    static float canvasScale();

    /// The scene's active top-level canvases, lowest sortOrder first (drawn first).
    static std::vector<Canvas*> canvases(Scene& scene);
    /// Re-places every rectangle of the canvas from its anchors, parents before children.
    static void layout(Canvas& canvas);
    /// The active, enabled graphics of a canvas in draw order (later ones on top).
    static std::vector<Graphic*> graphicsInDrawOrder(Canvas& canvas);

    /// The SDL texture of a texture for a renderer: the engine's own one, or a copy made for
    /// another target (freed by releaseTarget).
    static SDL_Texture* sdlTexture(Texture& texture, SDL_Renderer* target);
    static void releaseTarget(SDL_Renderer* target);
};

}  // namespace engine
