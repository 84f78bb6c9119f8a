#include "engine/render/Drawable.h"

namespace engine {
namespace {
// Never freed: drawables held by statics may outlive every other static at exit.
std::vector<Drawable*>& registry() {
    static auto* list = new std::vector<Drawable*>;
    return *list;
}
}  // namespace

Drawable::Drawable() {
    registryIndex_ = registry().size();
    registry().push_back(this);
}

Drawable::~Drawable() {
    auto& list = registry();
    // Swap with the last: the renderer sorts what it picks, so the order here does not matter.
    list[registryIndex_] = list.back();
    list[registryIndex_]->registryIndex_ = registryIndex_;
    list.pop_back();
}

const std::vector<Drawable*>& Drawable::all() { return registry(); }

}  // namespace engine
