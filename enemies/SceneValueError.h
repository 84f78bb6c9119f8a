#pragma once
// The one error a bad scene value gives when the scene loads: it names the scene file, the kind,
// the object and what is wrong (the same form as the enemies' own checks).
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/data/DataError.h"

namespace game {

/// Throws a DataError naming the scene file, the component's kind and object, and problem.
[[noreturn]] inline void ThrowSceneValue(const engine::Component& component, const std::string& problem) {
    const engine::Scene* scene = component.node().scene();
    const std::string file = "Scenes/" + (scene ? scene->name() : std::string("?")) + ".json";
    const char* kind = component.typeName()[0] ? component.typeName() : "component";
    throw engine::DataError(file, std::string(kind) + " on '" + component.node().path() + "': " + problem);
}

}  // namespace game
