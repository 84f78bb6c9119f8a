/*
 * Builds a controller node for a chain of explosions and schedules the whole chain when it starts.
 * Create copies the position and settings; start queues one delayed call per explosion plus the
 * final callback. Each queued call picks its random size and offset only when it fires.
 */
#include "enemies/Explosive.h"

#include "core/Prefabs.h"
#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"

namespace game {

Explosive* Explosive::Create(engine::Node& go, engine::Vec2 start, engine::Vec2 end, int number, float delay,
                             std::function<void()> complete) {
    engine::Node* control = go.scene()->createNode("EX_Control");
    control->setPosition(go.position());
    auto* chain = control->addComponent<Explosive>();
    chain->delayTime = delay;
    chain->startCorner = start;
    chain->endCorner = end;
    chain->number = number;
    chain->complete = std::move(complete);
    return chain;
}

Explosive* Explosive::Create(engine::Component& go, engine::Vec2 start, engine::Vec2 end, int number, float delay,
                             std::function<void()> complete) {
    return Create(go.node(), start, end, number, delay, std::move(complete));
}

void Explosive::start() {
    // With number 3 and delayTime 0.5 the explosions come at 0, 0.5 and 1 s and the completion at
    // 1.5 s; number 0 leaves only the completion, with no delay.
    for (int i = 0; i < number; ++i) BeginExplosive(node(), delayTime * static_cast<float>(i));
    CallFunc(delayTime * static_cast<float>(number), [this] {
        if (complete) complete();
        node().scene()->destroy(&node());
    });
}

void Explosive::BeginExplosive(engine::Node& transform, float delay) {
    // The Ref lets the delayed call notice that the node is gone and skip its explosion.
    engine::Ref<engine::Node> at(&transform);
    CallFunc(delay, [this, at] {
        if (!at) return;
        const float s = engine::Random::range(BaseScale - 0.2f, BaseScale + 0.2f);
        const float dx = engine::Random::range(startCorner.x, endCorner.x);
        const float dy = engine::Random::range(startCorner.y, endCorner.y);
        Prefabs* prefabs = Prefabs::Instance();
        if (!prefabs || !prefabs->EnemyEX) return;
        const engine::Vec3 p = at->position();
        engine::Node* ex = prefabs->EnemyEX->instantiate({p.x + dx, p.y + dy, p.z - 1.5f});
        ex->setLocalScale({s, s, s});
    });
}

}  // namespace game
