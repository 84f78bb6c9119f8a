#pragma once
// How Tiled shows a layer: whether it is visible, its opacity, tint colour and offset, each
// combined with those of the group layers around it as Tiled combines them (hidden if any is
// hidden, opacities and tints multiplied, offsets added).
#include <string>
#include <vector>

#include "engine/math/Vec.h"

namespace pugi {
class xml_node;
}

struct TMXLayerLook {
    bool visible = true;
    float opacity = 1;               ///< 0 to 1
    engine::Color tint{1, 1, 1, 1};  ///< multiplies the layer's colours; 1, 1, 1, 1 leaves them
    float offsetX = 0, offsetY = 0;  ///< pixels, y downwards as in the file

    /// The colour a layer's material takes: the tint with the opacity in its alpha.
    engine::Color MaterialColor() const { return {tint.r, tint.g, tint.b, tint.a * opacity}; }
};

namespace tmx {

/// The look of a layer, image layer or object group element within its group layers, up to the
/// map. Throws std::runtime_error naming the layer when an attribute is not a number or colour.
/// What Tiled shows and the game does not honour (a parallax factor other than 1) is added to
/// warnings, one line naming the layer.
TMXLayerLook inheritedLook(const pugi::xml_node& element, std::vector<std::string>& warnings);

/// A colour as Tiled writes it: "#RRGGBB" or "#AARRGGBB" (the "#" optional). Throws
/// std::runtime_error on anything else.
engine::Color parseTiledColor(const std::string& text);

}  // namespace tmx
