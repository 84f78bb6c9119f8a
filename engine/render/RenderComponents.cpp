#include "engine/data/ComponentRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {
namespace {
// sortingOrder lives in the shared base, which field() cannot name through the derived type.
template <class T>
void readSortingOrder(T& d, const nlohmann::json& j, LoadContext& ctx) {
    readField(j, d.sortingOrder, ctx);
}

Material& materialOf(MeshRenderer& m) {
    if (!m.material) m.material = Material::create();
    return *m.material;
}
}  // namespace

// The render module's component types, as scenes and templates name them.
void registerRenderComponents() {
    defineComponent<Camera>("Camera")
        .field("orthographicSize", &Camera::orthographicSize)
        .field("background", &Camera::background);
    defineComponent<SpriteRenderer>("SpriteRenderer")
        .field("sprite", &SpriteRenderer::sprite)
        .field("color", &SpriteRenderer::color)
        .field("flipX", &SpriteRenderer::flipX)
        .field("flipY", &SpriteRenderer::flipY)
        .custom("sortingOrder", readSortingOrder<SpriteRenderer>);
    // The mesh itself is built by code (map layers); scenes set up its material. "material" names
    // a shared material by its texture path; the other fields edit the renderer's material.
    defineComponent<MeshRenderer>("MeshRenderer")
        .field("material", &MeshRenderer::material)
        .custom("texture", [](MeshRenderer& m, const nlohmann::json& j,
                              LoadContext& ctx) { readField(j, materialOf(m).mainTexture, ctx); })
        .custom("textureOffset", [](MeshRenderer& m, const nlohmann::json& j,
                                    LoadContext& ctx) { readField(j, materialOf(m).textureOffset, ctx); })
        .custom("textureScale", [](MeshRenderer& m, const nlohmann::json& j,
                                   LoadContext& ctx) { readField(j, materialOf(m).textureScale, ctx); })
        .custom("color", [](MeshRenderer& m, const nlohmann::json& j,
                            LoadContext& ctx) { readField(j, materialOf(m).color, ctx); })
        .custom("sortingOrder", readSortingOrder<MeshRenderer>);
}

}  // namespace engine
