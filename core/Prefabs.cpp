/*
 * Gives access to shared effect templates through one cached component, and loads or copies other
 * templates by name.
 */
#include "core/Prefabs.h"

#include "core/GameManager.h"
#include "engine/core/Node.h"

namespace game {

Prefabs* Prefabs::Instance() {
    if (Prefabs* p = _instance.get()) return p;
    GameManager* manager = GameManager::Instance;
    if (!manager) return nullptr;
    // This only adds the component; the four effect templates stay null until its start() runs
    // Init().
    auto* created = manager->node().addComponent<Prefabs>();
    _instance = engine::Ref<Prefabs>(created);
    return created;
}

std::shared_ptr<engine::Template> Prefabs::Load(const std::string& name) {
    return engine::Template::loadResource("Prefabs/" + name);
}

engine::Node* Prefabs::CopyPrefabs(const std::string& name) {
    auto tpl = Load(name);
    return tpl ? tpl->instantiate() : nullptr;
}

void Prefabs::start() {
    // A registry placed in the scene registers itself here, replacing whichever one was cached
    // before.
    _instance = engine::Ref<Prefabs>(this);
    Init();
}

void Prefabs::Init() {
    EnemyEX = Load("Effects/EnemyEX");
    BulletEX = Load("Effects/BulletEX");
    SeaEnter = Load("Effects/SeaEnter");
    HeroBulletEX = Load("Hero/HeroBulletEX");
}

}  // namespace game
