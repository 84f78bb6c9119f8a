#pragma once
// Draws a mesh (built by code, e.g. a map's tile layer) with a material, placed by its node's
// world transform. The mesh's texture coordinates have their origin at the texture's lower left.
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Drawable.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/UvWrap.h"

struct SDL_Texture;

namespace engine {

class MeshRenderer : public Drawable {
public:
    ENGINE_COMPONENT(MeshRenderer)
    /// Starts with a material of its own, so scene fields (texture, offset, colour) have a target.
    MeshRenderer();

    std::shared_ptr<Mesh> mesh;
    std::shared_ptr<Material> material;

    bool draw(SDL_Renderer* renderer, const ViewTransform& view) override;

private:
    /// Draws an upright quad whose texture runs along the axes as rectangle copies; false (nothing
    /// drawn) when the quad is not such a one. drawn tells whether any copy reached the output.
    static bool drawQuadAsRects(SDL_Renderer* renderer, SDL_Texture* texture, const WrapVertex* corner[4],
                                const ViewTransform& view, int textureWidth, int textureHeight, bool& drawn);
    /// The ranges of mesh->quads whose chunks the view touches (all quads for a mesh without
    /// chunks), in quad order.
    void visibleQuadRanges(const ViewTransform& view, std::vector<std::pair<std::size_t, std::size_t>>& out) const;
    // Scratch lists reused from frame to frame.
    std::vector<std::pair<std::size_t, std::size_t>> ranges_;
    std::vector<WrapVertex> pieces_;
    std::vector<int> pieceIndices_;
};

}  // namespace engine
