/*
 * Registers the developer components under the names that data refers to them by, with the fields
 * that can be set from JSON; repeated calls do nothing.
 */
#include "devtools/DevRegistry.h"

#include <nlohmann/json.hpp>

#include "devtools/AutoPilot.h"
#include "devtools/BenchCrowd.h"
#include "devtools/GalleryLevel.h"
#include "devtools/SandboxLevel.h"
#include "engine/data/ComponentRegistry.h"

namespace game {

void registerDevComponents() {
    static bool done = false;
    if (done) return;
    done = true;
    using engine::LoadContext;
    using nlohmann::json;
    engine::defineComponent<AutoPilot>("AutoPilot");
    engine::defineComponent<SandboxLevel>("SandboxLevel").field("rebornDrop", &SandboxLevel::rebornDrop);
    // rebornDrop is inherited, so a member pointer to it would have the base class's type; the
    // lambda reads it through a GalleryLevel reference instead.
    engine::defineComponent<GalleryLevel>("GalleryLevel")
        .custom("rebornDrop",
                [](GalleryLevel& l, const json& j, LoadContext& ctx) { engine::readField(j, l.rebornDrop, ctx); })
        .field("maxRunner", &GalleryLevel::maxRunner)
        .field("runnerSide", &GalleryLevel::runnerSide)
        .field("seaReach", &GalleryLevel::seaReach);
    registerBenchCrowd();
}

}  // namespace game
