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
    _graphics.clear();
    for (engine::Graphic* g : node().getComponentsInChildren<engine::Graphic>(true))
        _graphics.push_back({engine::Ref<engine::Graphic>(g), g->color.a});
    _opacity = 1;
    _applied = false;
}

void ControlsFade::update() {
    const bool keysInUse = engine::Input::instance().lastDevice() == engine::InputDevice::KeyboardOrPad;
    float target = keysInUse ? std::clamp(fadedAlpha, 0.0f, 1.0f) : 1.0f;
    if (target >= _opacity) {
        _opacity = target;  // a touch wants to see the controls now
    } else {
        float step = fadeSeconds > 0 ? (1 - target) * engine::Time::unscaledDeltaTime() / fadeSeconds : 1;
        _opacity = std::max(target, _opacity - step);
    }
    // Bit for bit: the write is skipped only when it would store the very same values.
    if (!_applied || std::bit_cast<uint32_t>(_opacity) != std::bit_cast<uint32_t>(_appliedOpacity)) Apply();
}

void ControlsFade::Apply() {
    for (auto& f : _graphics)
        if (engine::Graphic* g = f.graphic.get()) g->color.a = f.alpha * _opacity;
    _applied = true;
    _appliedOpacity = _opacity;
}

}  // namespace game
