#include "engine/render/MeshRenderer.h"

#include <SDL.h>

#include <algorithm>

namespace engine {
namespace {
Uint8 channel(float v) { return Uint8(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }
}  // namespace

MeshRenderer::MeshRenderer() : material(Material::create()) {}

bool MeshRenderer::draw(SDL_Renderer* renderer, const ViewTransform& view) {
    if (!mesh || !material || !material->mainTexture || material->color.a <= 0) return false;
    const Mesh& m = *mesh;
    if (m.triangles.size() < 3 || m.uv.size() < m.vertices.size()) return false;
    SDL_Texture* texture = material->mainTexture->sdlTexture();
    if (!texture) return false;

    const Affine2 world = node().localToWorld();
    const Vec2 scale = material->textureScale, offset = material->textureOffset;
    const int count = int(m.vertices.size());
    pieces_.clear();
    pieceIndices_.clear();
    for (size_t t = 0; t + 2 < m.triangles.size(); t += 3) {
        int ia = m.triangles[t], ib = m.triangles[t + 1], ic = m.triangles[t + 2];
        if (ia < 0 || ib < 0 || ic < 0 || ia >= count || ib >= count || ic >= count) continue;
        auto corner = [&](int i) {
            const Vec3& p = m.vertices[size_t(i)];
            Vec2 uv = m.uv[size_t(i)];
            return WrapVertex{view.toPixel(world.apply(p.xy())), {uv.x * scale.x + offset.x, uv.y * scale.y + offset.y}};
        };
        appendWrappedTriangle(corner(ia), corner(ib), corner(ic), pieces_, pieceIndices_);
    }
    if (pieceIndices_.empty()) return false;

    const Color& c = material->color;
    SDL_Color tint{channel(c.r), channel(c.g), channel(c.b), channel(c.a)};
    static std::vector<SDL_Vertex> vertices;  // shared scratch: drawing runs on one thread
    vertices.clear();
    // SDL's v runs down from the texture's top; the mesh's runs up from its bottom.
    for (const WrapVertex& w : pieces_) vertices.push_back({{w.pos.x, w.pos.y}, tint, {w.uv.x, 1.0f - w.uv.y}});
    return SDL_RenderGeometry(renderer, texture, vertices.data(), int(vertices.size()), pieceIndices_.data(),
                              int(pieceIndices_.size())) == 0;
}

}  // namespace engine
