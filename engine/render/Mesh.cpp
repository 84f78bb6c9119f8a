/*
 * Expands a mesh's grid quads into plain vertices and indices in a new mesh, which is left without
 * quads, grid lines or chunks.
 */
#include "engine/render/Mesh.h"

namespace engine {

Mesh Mesh::triangulated() const {
    Mesh out;
    const std::size_t quadVertices = 4 * quads.size();
    out.vertices.reserve(quadVertices + vertices.size());
    out.uv.reserve(quadVertices + uv.size());
    out.normals.reserve(quadVertices + normals.size());
    out.triangles.reserve(6 * quads.size() + triangles.size());
    for (const MeshQuad& q : quads) {
        const int b = static_cast<int>(out.vertices.size());
        // at() throws std::out_of_range for a cell beyond the grid lines, as it does below for an
        // unknown corner set; MeshRenderer::draw skips such quads instead.
        const float left = gridX.at(q.column), right = gridX.at(q.column + 1);
        const float top = gridY.at(q.row), bottom = gridY.at(q.row + 1);
        out.vertices.insert(out.vertices.end(),
                            {Vec3{left, bottom, 0}, Vec3{left, top, 0}, Vec3{right, bottom, 0}, Vec3{right, top, 0}});
        const std::array<Vec2, 4>& c = quadCorners.at(q.corners);
        out.uv.insert(out.uv.end(), c.begin(), c.end());
        out.normals.insert(out.normals.end(), 4, Vec3{0, 0, -1});
        // For the second quad b is 4, giving (4, 6, 5) and (6, 7, 5).
        out.triangles.insert(out.triangles.end(), {b, b + 2, b + 1, b + 2, b + 3, b + 1});
    }
    // The quads' vertices come first, so the mesh's own indices move up by four a quad: after 3
    // quads, index 0 becomes 12.
    const int shift = static_cast<int>(quadVertices);
    out.vertices.insert(out.vertices.end(), vertices.begin(), vertices.end());
    out.uv.insert(out.uv.end(), uv.begin(), uv.end());
    out.normals.insert(out.normals.end(), normals.begin(), normals.end());
    for (int t : triangles) out.triangles.push_back(t + shift);
    return out;
}

}  // namespace engine
