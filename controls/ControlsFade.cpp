#include "controls/ControlsFade.h"

#include <algorithm>
#include <bit>
#include <cstdint>

#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Graphic.h"

namespace game {

void ControlsFade::start() {
    graphics_.clear();
    for (engine::Graphic* g : node().getComponentsInChildren<engine::Graphic>(true))
        graphics_.push_back({engine::Ref<engine::Graphic>(g), g->color.a});
    opacity_ = 1;
    applied_ = false;
}

void ControlsFade::update() {
    const bool keysInUse = engine::Input::instance().lastDevice() == engine::InputDevice::KeyboardOrPad;
    float target = keysInUse ? std::clamp(fadedAlpha, 0.0f, 1.0f) : 1.0f;
    if (target >= opacity_) {
        opacity_ = target;  // a touch wants to see the controls now
    } else {
        float step = fadeSeconds > 0 ? (1 - target) * engine::Time::unscaledDeltaTime() / fadeSeconds : 1;
        opacity_ = std::max(target, opacity_ - step);
    }
    // Bit for bit: the write is skipped only when it would store the very same values.
    if (!applied_ || std::bit_cast<uint32_t>(opacity_) != std::bit_cast<uint32_t>(appliedOpacity_)) Apply();
}

void ControlsFade::Apply() {
    for (auto& f : graphics_)
        if (engine::Graphic* g = f.graphic.get()) g->color.a = f.alpha * opacity_;
    applied_ = true;
    appliedOpacity_ = opacity_;
}

}  // namespace game
