#pragma once
// One built tile layer: its name, its depth under the map, its mesh and, for a map in a scene,
// the layer object that draws it.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "engine/render/Mesh.h"
#include "map/TMXLayerLook.h"
#include "map/TMXTileAnimator.h"

struct TMXLayer {
    std::string name;
    float z = 0;  ///< local z under the map: the file's first layer at 0, each later one 0.001 lower
    /// One quad a tile, column by column, each column top to bottom; shared with the layer
    /// object's mesh renderer.
    std::shared_ptr<engine::Mesh> mesh = std::make_shared<engine::Mesh>();
    /// The child object of the map carrying this layer's mesh renderer; empty for a map read
    /// outside a scene (tools, tests of the reader).
    engine::Ref<engine::Node> object;
    /// The layer's animated tiles: the corner sets a TMXTileAnimator changes as time goes by.
    std::vector<TMXTileAnimation> animations;
    /// Visibility, opacity, tint and offset, its group layers' included.
    TMXLayerLook look;
    /// A layer drawn from an image collection: one mesh a picture used (each tile's picture stands
    /// on its cell's lower-left corner at its own size, as Tiled draws it), drawn by children of
    /// the layer object; the layer's own mesh is then empty.
    struct Pictures {
        int image = 0;  ///< index into the tileset's images
        std::shared_ptr<engine::Mesh> mesh = std::make_shared<engine::Mesh>();
    };
    std::vector<Pictures> pictures;
    /// Number of tiles (quads) in the mesh and the pictures.
    int TileCount() const {
        std::size_t n = mesh->quads.size() + mesh->vertices.size() / 4;
        for (const Pictures& p : pictures) n += p.mesh->vertices.size() / 4;
        return static_cast<int>(n);
    }
};
