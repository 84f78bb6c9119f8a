#pragma once
// The base of everything the world pass draws. The renderer draws enabled drawables on active
// nodes, farthest first: by world z descending (smaller z is nearer and drawn later), then by
// sortingOrder ascending, then in creation order.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Node.h"
#include "engine/render/Camera.h"

struct SDL_Renderer;

namespace engine {

class Drawable : public Component {
public:
    Drawable();
    ~Drawable() override;
    Drawable(const Drawable&) = delete;
    Drawable& operator=(const Drawable&) = delete;
    /// Every drawable alive, in no particular order: the renderer's list to pick from, so a frame
    /// never searches the scene's components for them.
    static const std::vector<Drawable*>& all();

    /// Among drawables at the same z, a higher order is drawn later (on top).
    int sortingOrder = 0;
    float sortDepth() const { return node().position().z; }
    /// Draws itself through the view; returns whether anything was drawn.
    virtual bool draw(SDL_Renderer* renderer, const ViewTransform& view) = 0;

private:
    size_t registryIndex_ = 0;
};

}  // namespace engine
