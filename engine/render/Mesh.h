#pragma once
// A textured mesh: general triangles, and upright quads on a grid. The tile layers of a map are
// quads only: 12 bytes a tile instead of four vertices, four texture coordinates, four normals
// and six indices (152 bytes), which is what building a big map spent its time on.
#include <array>
#include <cstdint>
#include <vector>
#include "engine/math/Vec.h"

namespace engine {

/// The grid cell between Mesh::gridX[column] and gridX[column + 1], gridY[row] and
/// gridY[row + 1]; its texture coordinates are the corner set Mesh::quadCorners[corners].
struct MeshQuad {
    std::uint32_t column, row, corners;
};

/// A mesh's quads grouped by rectangles of grid cells, so that a view draws only the rectangles it
/// touches and a frame costs the same on a map of any size. Chunk (i, j), i-th along x and j-th
/// down, holds Mesh::quads[start[i * down + j]] up to (not including) quads[start[i * down + j + 1]],
/// all of them in grid columns i * columns to (i + 1) * columns - 1 and rows j * rows to
/// (j + 1) * rows - 1. Chunks lie in that order: chunk column by chunk column, each top to bottom.
struct MeshChunks {
    std::uint32_t columns = 0, rows = 0;  ///< grid cells a chunk spans across and down
    std::uint32_t across = 0, down = 0;   ///< chunks along x and along y
    std::vector<std::uint32_t> start;     ///< across * down + 1 offsets into Mesh::quads
    /// Whether the offsets describe quadCount quads (else a renderer draws every quad).
    bool fits(std::size_t quadCount) const {
        return columns > 0 && rows > 0 && start.size() == std::size_t(across) * down + 1 && start.front() == 0 &&
               start.back() == quadCount;
    }
};

struct Mesh {
    std::vector<Vec3> vertices;  ///< local positions in world units
    std::vector<Vec2> uv;        ///< texture coordinates, origin at the texture's lower left
    std::vector<int> triangles;  ///< three vertex indices a triangle
    std::vector<Vec3> normals;   ///< one per vertex
    /// The quads' grid lines in local units: x left to right, y top to bottom.
    std::vector<float> gridX, gridY;
    /// Quads, drawn before the triangles, in this order.
    std::vector<MeshQuad> quads;
    /// Texture coordinates of quad corners: bottom-left, top-left, bottom-right, top-right.
    /// A quad names its set by index, so changing one set changes every quad of that tile (how
    /// animated tiles play).
    std::vector<std::array<Vec2, 4>> quadCorners;
    /// How the quads are grouped for drawing; empty: every quad is looked at each frame.
    MeshChunks chunks;

    void clear() {
        vertices.clear();
        uv.clear();
        triangles.clear();
        normals.clear();
        gridX.clear();
        gridY.clear();
        quads.clear();
        quadCorners.clear();
        chunks = {};
    }
    /// Quads plus triangles: a quad counts as two.
    std::size_t triangleCount() const { return triangles.size() / 3 + 2 * quads.size(); }
    /// The same mesh as triangles only: each quad becomes four vertices (bottom-left, top-left,
    /// bottom-right, top-right, z 0, normal (0, 0, -1)) joined as (0, 2, 1) and (2, 3, 1), the
    /// quads first, then the mesh's own vertices and triangles.
    Mesh triangulated() const;
};

}  // namespace engine
