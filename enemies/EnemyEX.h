#pragma once
// The explosion effect's voice: every explosion shown is heard once.
#include "engine/core/Component.h"

namespace game {

class EnemyEX : public engine::Component {
public:
    ENGINE_COMPONENT(EnemyEX)
    void start() override;
};

}  // namespace game
