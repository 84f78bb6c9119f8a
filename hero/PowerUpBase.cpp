#include "hero/PowerUpBase.h"

#include "core/Utils.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/render/Sprite.h"
#include "scenery/TextureChange.h"

namespace game {

void PowerUpBase::start() { _state = StateEnum::Sleep; }

void PowerUpBase::update() {
    // Only once it is within the central 80 percent of the view's width.
    if (_state == StateEnum::Sleep && Utils::IsOnScreen(node(), {0.8f, 1})) AnimationOpen();
}

void PowerUpBase::AnimationOpen() {
    _state = StateEnum::Open;
    auto all = engine::Sprite::loadAll("Images/Games/Effects/PowerUp");
    std::vector<std::shared_ptr<engine::Sprite>> lid;
    for (size_t i = 9; i < 15 && i < all.size(); ++i) lid.push_back(all[i]);
    if (!door) {
        _state = StateEnum::Live;
        return;
    }
    // The lid's own flipbook ends it: the lid is there while it runs.
    engine::Node* lidNode = door.get();
    lidNode->addComponent<TextureChange>()->Init(lid, 0.02f, [this, lidNode] {
        _state = StateEnum::Live;
        lidNode->scene()->destroy(lidNode);
        door = nullptr;
    });
}

}  // namespace game
