#pragma once
// Scales a background sprite so that it covers the whole view, keeping its aspect ratio (the
// longer side overflows). The scale is worked out when the scene is authored (ScaleBG); a scene
// may ask for it at start instead with scaleOnStart.
#include "engine/core/Component.h"

namespace game {

class BGResize : public engine::Component {
public:
    ENGINE_COMPONENT(BGResize)

    /// Runs ScaleBG at start (off by default: the authored scale stands).
    bool scaleOnStart = false;

    void start() override;
    /// Sets the uniform local scale 2m, m = max(view half-width / sprite width, view
    /// half-height / sprite height), the sprite measured at scale 1.
    void ScaleBG();
};

}  // namespace game
