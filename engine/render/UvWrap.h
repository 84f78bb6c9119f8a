#pragma once
// SDL_RenderGeometry clamps texture coordinates, but materials repeat their texture. So each
// triangle is cut along the whole-number lines of its texture coordinates, and every piece is
// moved back into [0, 1] before drawing. A piece's positions follow from its texture
// coordinates linearly, which is exact for a triangle.
#include <vector>

#include "engine/math/Vec.h"

namespace engine {

struct WrapVertex {
    Vec2 pos;  ///< any space (output pixels when drawing)
    Vec2 uv;   ///< texture coordinates, any range
};

/// Appends triangle (a, b, c) to the lists as pieces whose uv all lie in [0, 1]; a triangle that
/// stays inside one repeat is appended whole. Triangles spanning more than maxRepeats repeats along
/// an axis are clamped instead of cut, bounding the cost of a runaway offset.
void appendWrappedTriangle(const WrapVertex& a, const WrapVertex& b, const WrapVertex& c,
                           std::vector<WrapVertex>& vertices, std::vector<int>& indices, int maxRepeats = 64);

}  // namespace engine
