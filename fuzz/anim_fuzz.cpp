// libFuzzer target for animation controller files: any bytes must either read as a controller,
// which then plays on an animator for a second with its parameters poked, or end in one DataError
// naming the file. Built and run by `make fuzz-anim`, seeded with the game's controllers.

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Scene.h"
#include "engine/data/DataError.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzsupport::quietLog();
    std::shared_ptr<engine::AnimatorController> controller;
    const bool read = fuzzsupport::readsOrFails<engine::DataError>("DataError", [&] {
        controller = engine::AnimatorController::parse(std::string(reinterpret_cast<const char*>(data), size),
                                                       "Animations/Fuzz.json");
    });
    if (!read) return 0;
    engine::Scene scene("Fuzz");
    engine::Scene::setActive(&scene);
    auto* animator = scene.createNode("Actor")->addComponent<engine::Animator>();
    animator->controller = controller;
    for (int step = 0; step < 60; ++step) {
        if (step == 20)
            for (const auto& p : controller->params()) {
                animator->setTrigger(p.name);
                animator->setBool(p.name, true);
                animator->setFloat(p.name, 0.75f);
                animator->setInteger(p.name, 1);
            }
        animator->advance(1.f / 60);
    }
    engine::Scene::setActive(nullptr);
    return 0;
}
