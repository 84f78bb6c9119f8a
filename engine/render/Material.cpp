/*
 * Makes materials and shares one per texture path through a map kept until exit.
 */
#include "engine/render/Material.h"

#include <unordered_map>

namespace engine {
namespace {
std::unordered_map<std::string, std::shared_ptr<Material>>& cache() {
    static std::unordered_map<std::string, std::shared_ptr<Material>> c;
    return c;
}
}  // namespace

std::shared_ptr<Material> Material::create(std::shared_ptr<Texture> texture) {
    auto m = std::make_shared<Material>();
    m->mainTexture = std::move(texture);
    return m;
}

std::shared_ptr<Material> Material::loadResource(const std::string& path) {
    auto& c = cache();
    if (auto it = c.find(path); it != c.end()) return it->second;
    auto texture = Texture::loadResource(path);
    // A failed load is not cached, so the next call with this path tries again.
    if (!texture) return nullptr;
    auto m = create(texture);
    c[path] = m;
    return m;
}

// Materials still held elsewhere live on, but a later load of their path makes a separate one.
void Material::clearCache() { cache().clear(); }

}  // namespace engine
