/*
 * Ties the scenery components to the names and tunable fields that data uses for them. Running
 * state such as timers, frame indexes and completion callbacks gets no field, so it starts from
 * the member initialisers or is set by code.
 */
#include "core/CoreComponents.h"
#include "engine/data/ComponentRegistry.h"
#include "scenery/AnimationDestroy.h"
#include "scenery/AnimationEvent.h"
#include "scenery/AnimationEventParam.h"
#include "scenery/BridgePieces.h"
#include "scenery/DestroyWhenOutScreen.h"
#include "scenery/MarterialOffset.h"
#include "scenery/MarterialOffsetLoop.h"
#include "scenery/MarterialTexture.h"
#include "scenery/Rotate.h"
#include "scenery/TextureChange.h"
#include "scenery/TextureChangeUI.h"

namespace game {

void registerSceneryComponents() {
    using engine::defineComponent;
    defineComponent<MarterialOffset>("MarterialOffset")
        .field("material", &MarterialOffset::material)
        .field("grid", &MarterialOffset::grid)
        .field("durationChange", &MarterialOffset::durationChange);
    defineComponent<MarterialOffsetLoop>("MarterialOffsetLoop")
        .field("material", &MarterialOffsetLoop::material)
        .field("speed", &MarterialOffsetLoop::speed)
        .field("durationChange", &MarterialOffsetLoop::durationChange);
    defineComponent<MarterialTexture>("MarterialTexture")
        .field("material", &MarterialTexture::material)
        .field("duration", &MarterialTexture::duration)
        .field("textures", &MarterialTexture::textures);
    // complete is a std::function and has no field here; code supplies it through Init or
    // Complete().
    defineComponent<TextureChange>("TextureChange")
        .field("sprites", &TextureChange::sprites)
        .field("duration", &TextureChange::duration);
    // loop counts the repeats after the first cycle: 0 plays the sprites once, 2 plays them three
    // times.
    defineComponent<TextureChangeUI>("TextureChangeUI")
        .field("sprites", &TextureChangeUI::sprites)
        .field("duration", &TextureChangeUI::duration)
        .field("loop", &TextureChangeUI::loop);
    defineComponent<BridgePieces>("BridgePieces")
        .field("pieces", &BridgePieces::pieces, 1, BridgePieces::kMaxPieces)
        .field("sheet", &BridgePieces::sheet);
    // Degrees per frame, not per second: 3 about z at 60 frames a second makes 180 degrees a
    // second.
    defineComponent<Rotate>("Rotate").field("speed", &Rotate::speed);
    // A vector, so the two axes can differ; Rate(float) sets both alike.
    defineComponent<DestroyWhenOutScreen>("DestroyWhenOutScreen").field("rate", &DestroyWhenOutScreen::rate);
    defineComponent<AnimationEvent>("AnimationEvent");
    defineComponent<AnimationEventParam>("AnimationEventParam");
    defineComponent<AnimationDestroy>("AnimationDestroy");
}

}  // namespace game
