#pragma once
// One mission tile: open when it is the first or the mission before it has a stored score. An open
// tile starts its level (tiles beyond the third only say that it is coming); a closed one shows the
// padlock, greys its picture and does nothing.
#include "engine/core/Component.h"

namespace engine {
class Image;
}

namespace game {

class MisstionItem : public engine::Component {
public:
    ENGINE_COMPONENT(MisstionItem)
    static constexpr int kLastLevel = 3;
    int level = 1;
    engine::Image* iconLock = nullptr;
    engine::Image* icon = nullptr;

    bool IsUnlocked() const;
    void start() override;
    void ButtonClicked();
};

}  // namespace game
