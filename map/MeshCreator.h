#pragma once
// A grid of identical cells, each showing the whole texture, as one mesh on its object. Rows
// listed in listCrossY are sheared: their top edge moves by crossSize, turning the row into a
// slope, and every later row is lifted by crossSize.y. Built when its scene loads (buildOnLoad).
#include <array>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Vec.h"

namespace engine {
class Material;
class Texture;
}  // namespace engine

/// Columns x and rows y of a MeshCreator's grid.
struct MeshGrid {
    int x = 1, y = 1;
};

class MeshCreator : public engine::Component {
public:
    ENGINE_COMPONENT(MeshCreator)

    MeshGrid grid;
    /// The most cells a grid read from a scene may have (each is four vertices).
    static constexpr int kMaxCells = 1 << 16;
    /// A cell's width and height in world units.
    engine::Vec2 size{1, 1};
    /// The material to draw with; made on texture2D by Init when not set.
    std::shared_ptr<engine::Material> material;
    std::shared_ptr<engine::Texture> texture2D;
    /// Row numbers (0 at the bottom) whose top edge is shifted by crossSize.
    std::vector<int> listCrossY;
    engine::Vec2 crossSize{0, 0};
    /// Build in awake, so a scene only gives the fields.
    bool buildOnLoad = true;

    void awake() override;
    /// Builds the grid mesh into the object's mesh renderer (added when missing), replacing any
    /// earlier mesh; logs "Setup material" when it has to make the material.
    void Init();
    /// A full-texture cell's texture coordinates: bottom-left, top-left, bottom-right, top-right.
    static std::array<engine::Vec2, 4> GetUV();
};
