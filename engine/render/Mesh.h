#pragma once
// A textured triangle mesh: the tile layers of a map are drawn as these.
#include <vector>
#include "engine/math/Vec.h"

namespace engine {

struct Mesh {
    std::vector<Vec3> vertices;   ///< local positions in world units
    std::vector<Vec2> uv;         ///< texture coordinates, origin at the texture's lower left
    std::vector<int> triangles;   ///< three vertex indices a triangle
    std::vector<Vec3> normals;    ///< one per vertex
    void clear() { vertices.clear(); uv.clear(); triangles.clear(); normals.clear(); }
};

}  // namespace engine
