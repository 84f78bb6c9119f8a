#pragma once
// A sprite stretched over its rectangle (nearest-neighbour), tinted by its colour; without a sprite
// it fills the rectangle with the colour (panels, fades).
#include <memory>

#include "engine/core/Component.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Sprite;

class Image : public Graphic {
public:
    ENGINE_COMPONENT(Image)
    std::shared_ptr<Sprite> sprite;
    /// Fit the sprite inside the rectangle keeping its proportions, centred.
    bool preserveAspect = false;

    void draw(const UIDrawContext& ctx) override;
    /// Sizes the rectangle to the sprite's pixels (one canvas unit a pixel).
    void setNativeSize();
};

}  // namespace engine
