/*
 * Ties the parallax scenery types to the names and fields that data uses for them, and drifts a
 * node by its speed times the frame time.
 */
#include "scenery/ParallaxRegistry.h"

#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/data/ComponentRegistry.h"
#include "map/MapRegistry.h"
#include "scenery/BGParallax.h"
#include "scenery/BGResize.h"
#include "scenery/Cloud.h"

namespace game {

void CameraDrift::update() {
    const float dt = engine::Time::deltaTime();
    node().translate({speed.x * dt, speed.y * dt, 0});
}

void registerParallaxComponents() {
    // Set before the work below, so a repeated or nested call returns at once and each type is
    // defined here a single time.
    static bool done = false;
    if (done) return;
    done = true;
    registerMapComponents();  // strips are maps
    engine::defineComponent<BGParallax>("BGParallax")
        .field("percent", &BGParallax::percent)
        .field("percentY", &BGParallax::percentY);
    engine::defineComponent<Cloud>("Cloud").field("speed", &Cloud::speed);
    engine::defineComponent<BGResize>("BGResize").field("scaleOnStart", &BGResize::scaleOnStart);
    engine::defineComponent<CameraDrift>("CameraDrift").field("speed", &CameraDrift::speed);
}

}  // namespace game
