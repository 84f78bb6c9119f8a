#include "bosses/Boss.h"

namespace game {

bool Boss::MarkBegun() {
    if (_begun || _state == StateEnum::Death || heath <= 0) return false;
    _begun = true;
    return true;
}

}  // namespace game
