/*
 * Binds the JSON names of the user-interface components to their members. Plain members go through
 * field, which takes a member pointer; values that need a setter or a check of their own go
 * through custom with a lambda. A member without an entry here, such as Text::alignment's cache or
 * a node's position, gets no binding from this function.
 */
#include "engine/data/ComponentRegistry.h"
#include "engine/data/FieldReaders.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EmptyGraphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {

// The ui module's component types, as scenes and templates name them.
void registerUIComponents() {
    defineComponent<Canvas>("Canvas").field("sortOrder", &Canvas::sortOrder);
    defineComponent<RectTransform>("RectTransform")
        .field("anchorMin", &RectTransform::anchorMin)
        .field("anchorMax", &RectTransform::anchorMax)
        .custom("anchoredPosition",
                [](RectTransform& r, const nlohmann::json& j, LoadContext& ctx) {
                    // Goes through the setter because the stored position is private and the node
                    // has to move with it.
                    Vec2 p;
                    readField(j, p, ctx);
                    r.setAnchoredPosition(p);
                })
        .field("sizeDelta", &RectTransform::sizeDelta)
        .field("pivot", &RectTransform::pivot);
    // color and raycastTarget are declared in Graphic, so their pointers have type Graphic::*; the
    // casts turn them into pointers to members of the component being defined.
    defineComponent<Image>("Image")
        .field("sprite", &Image::sprite)
        .field("color", static_cast<Color Image::*>(&Graphic::color))
        .field("raycastTarget", static_cast<bool Image::*>(&Graphic::raycastTarget))
        .field("preserveAspect", &Image::preserveAspect);
    defineComponent<Text>("Text")
        .field("text", &Text::text)
        .field("color", static_cast<Color Text::*>(&Graphic::color))
        .field("fontSize", &Text::fontSize)
        .field("glow", &Text::glow)
        .field("glowColor", &Text::glowColor)
        .custom("alignment",
                [](Text& t, const nlohmann::json& j, LoadContext& ctx) {
                    // Accepts the enum's number, 0 to 8, as well as its name. The range is checked
                    // before the cast, so 9 ends in the error below.
                    if (j.is_number_integer() && j.get<int>() >= 0 && j.get<int>() < 9) {
                        // 4, for example, becomes MiddleCenter.
                        t.alignment = static_cast<TextAlignment>(j.get<int>());
                    } else if (!j.is_string() || !parseTextAlignment(j.get<std::string>(), t.alignment)) {
                        // Reached for a wrong type, a number out of range or an unknown name;
                        // alignment keeps its earlier value in each case. The is_string test comes
                        // first because get<std::string> throws on other types.
                        ctx.fail(
                            "Text alignment must be UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, "
                            "MiddleRight, LowerLeft, LowerCenter or LowerRight, got " +
                            engine::excerpt(j));
                    }
                })
        .field("font", &Text::font)
        .field("raycastTarget", static_cast<bool Text::*>(&Graphic::raycastTarget));
    defineComponent<Button>("Button")
        .field("interactable", &Button::interactable)
        .field("pressedSprite", &Button::pressedSprite)
        .field("navigable", &Button::navigable);
    defineComponent<EmptyGraphic>("EmptyGraphic")
        .field("raycastTarget", static_cast<bool EmptyGraphic::*>(&Graphic::raycastTarget));
}

}  // namespace engine
