#pragma once
// The wall box: closed until it is well inside the view, then its lid slides open and it can be
// shot open.
#include <cstdint>

#include "engine/core/Ref.h"
#include "hero/PowerUp.h"

namespace engine {
class Node;
}

namespace game {

class PowerUpBase : public PowerUp {
public:
    ENGINE_COMPONENT(PowerUpBase)
    enum class StateEnum : int32_t { Sleep = 0, Open = 1, Live = 2, Death = 3 };

    /// The lid, with its own sprite; it goes once opened.
    engine::Ref<engine::Node> door;
    StateEnum _state = StateEnum::Sleep;

    bool IsActive() const override { return _state == StateEnum::Live; }
    void IsActive(bool active) override {
        if (active) _state = StateEnum::Live;
    }
    /// Plays the lid's opening frames; the box is live when they end.
    void AnimationOpen();

    void start() override;
    void update() override;
};

}  // namespace game
