#pragma once
// The sound on/off button: flips the stored switch and shows its state.
#include <memory>

#include "engine/core/Component.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"

namespace game {

class ButtonSound : public engine::Component {
public:
    ENGINE_COMPONENT(ButtonSound)
    std::shared_ptr<engine::Sprite> spriteOn, spriteOff;
    engine::Image* image = nullptr;

    void start() override;
    void ButtonClicked();
    void UpdateSound();
};

}  // namespace game
