#pragma once
// One built tile layer: its name, its depth under the map and its mesh.
#include <string>

#include "engine/render/Mesh.h"

struct TMXLayer {
    std::string name;
    float z = 0;  ///< local z under the map: the file's first layer at 0, each later one 0.001 lower
    engine::Mesh mesh;
    /// Number of tiles (quads) in the mesh.
    int TileCount() const { return static_cast<int>(mesh.vertices.size() / 4); }
};
