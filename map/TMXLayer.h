#pragma once
// One built tile layer: its name, its depth under the map, its mesh and, for a map in a scene,
// the layer object that draws it.
#include <string>

#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "engine/render/Mesh.h"

struct TMXLayer {
    std::string name;
    float z = 0;  ///< local z under the map: the file's first layer at 0, each later one 0.001 lower
    engine::Mesh mesh;
    /// The child object of the map carrying this layer's mesh renderer; empty for a map read
    /// outside a scene (tools, tests of the reader).
    engine::Ref<engine::Node> object;
    /// Number of tiles (quads) in the mesh.
    int TileCount() const { return static_cast<int>(mesh.vertices.size() / 4); }
};
