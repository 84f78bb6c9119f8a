#pragma once
// Fades the on-screen controls to a low opacity while the player uses keys or a pad, and brings
// them back at once on any touch or click. Only the look changes: the controls keep taking
// pointers whatever their opacity. It sits on the root of the controls and covers every graphic
// below it (inactive ones included) that exists when it starts.
//
// The fade is the one writer of those graphics' opacity: once they are written at an opacity they
// keep it, so they are written again only when the opacity moves (not every frame of a long fade
// held at its low, nor of full opacity).
#include <vector>

#include "engine/core/Component.h"
#include "engine/data/ComponentRegistry.h"

namespace engine {
class Graphic;
}

namespace game {

class ControlsFade : public engine::Component {
public:
    ENGINE_COMPONENT(ControlsFade)

    /// The opacity the controls fade to, as a fraction of their own.
    float fadedAlpha = 0.25f;
    /// Seconds (unscaled, so pause does not freeze it) from full opacity to faded.
    float fadeSeconds = 0.5f;

    /// The current fraction of the controls' own opacity, fadedAlpha to 1.
    float Opacity() const { return _opacity; }

    void start() override;
    void update() override;

private:
    void Apply();

    struct Faded {
        engine::Ref<engine::Graphic> graphic;
        float alpha;
    };
    std::vector<Faded> _graphics;
    float _opacity = 1;
    /// The opacity the graphics were last written at; none yet after a start.
    bool _applied = false;
    float _appliedOpacity = 1;
};

}  // namespace game
