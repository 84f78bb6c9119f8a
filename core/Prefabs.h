#pragma once
// The registry of the hit and explosion effect templates, and the loader of templates by name
// under "Prefabs/".
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/data/SceneLoader.h"

namespace game {

class Prefabs : public engine::Component {
public:
    ENGINE_COMPONENT(Prefabs)
    /// The registry; created on the game manager's object when there is none.
    static Prefabs* Instance();
    /// The template at "Prefabs/" + name, or nullptr.
    static std::shared_ptr<engine::Template> Load(const std::string& name);
    /// A new copy of Load(name) in the scene, or nullptr when there is no such template.
    static engine::Node* CopyPrefabs(const std::string& name);

    void start() override;
    void Init();

    std::shared_ptr<engine::Template> EnemyEX, BulletEX, HeroBulletEX, SeaEnter;

private:
    static inline engine::Ref<Prefabs> _instance;
};

}  // namespace game
