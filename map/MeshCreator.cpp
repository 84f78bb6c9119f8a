/*
 * Builds a textured grid as one mesh, row by row from the bottom, and hands it to the object's
 * renderer. Without buildOnLoad, Init has to be called after the fields are filled.
 */
#include "map/MeshCreator.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"

void MeshCreator::awake() {
    if (buildOnLoad) Init();
}

std::array<engine::Vec2, 4> MeshCreator::GetUV() { return {engine::Vec2{0, 0}, {0, 1}, {1, 0}, {1, 1}}; }

void MeshCreator::Init() {
    auto* renderer = node().getComponent<engine::MeshRenderer>();
    if (!renderer) renderer = node().addComponent<engine::MeshRenderer>();

    auto mesh = std::make_shared<engine::Mesh>();
    // A negative count becomes 0, which gives an empty mesh and keeps the product below from
    // wrapping.
    const int columns = std::max(grid.x, 0), rows = std::max(grid.y, 0);
    const std::size_t cells = static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows);
    mesh->vertices.reserve(cells * 4);
    mesh->uv.reserve(cells * 4);
    mesh->normals.reserve(cells * 4);
    mesh->triangles.reserve(cells * 6);
    const auto uv = GetUV();
    const float sx = size.x, sy = size.y;
    float sum = 0;  // how far the sheared rows below have lifted this one
    for (int r = 0; r < rows; ++r) {
        const bool crossed = std::find(listCrossY.begin(), listCrossY.end(), r) != listCrossY.end();
        const engine::Vec3 shift = crossed ? engine::Vec3{crossSize.x, crossSize.y, 0} : engine::Vec3{0, 0, 0};
        // With size.y 1, crossSize.y 0.5 and row 0 listed, row 0 ends at 1 + 0.5, and row 1 starts
        // at the same 1.5 because sum is then 0.5.
        const float bottom = sum + static_cast<float>(r) * sy, top = sum + static_cast<float>(r + 1) * sy;
        for (int c = 0; c < columns; ++c) {
            const int b = static_cast<int>(mesh->vertices.size());
            // Two counter-clockwise triangles; the vertices added below must keep GetUV's corner
            // order.
            for (int t : {b, b + 2, b + 1, b + 2, b + 3, b + 1}) mesh->triangles.push_back(t);
            const float left = static_cast<float>(c) * sx, right = static_cast<float>(c + 1) * sx;
            mesh->vertices.push_back({left, bottom, 0});
            mesh->vertices.push_back(engine::Vec3{left, top, 0} + shift);
            mesh->vertices.push_back({right, bottom, 0});
            mesh->vertices.push_back(engine::Vec3{right, top, 0} + shift);
            for (const engine::Vec2& p : uv) mesh->uv.push_back(p);
            for (int k = 0; k < 4; ++k) mesh->normals.push_back({0, 0, -1});
        }
        if (crossed) sum += crossSize.y;
    }
    renderer->mesh = std::move(mesh);

    // The new material stays in the field, so a later Init uses it again.
    if (!material) {
        engine::Log::debug("Setup material");
        material = engine::Material::create(texture2D);
    }
    renderer->material = material;
}
