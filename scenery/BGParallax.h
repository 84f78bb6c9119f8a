#pragma once
// A background band of three side-by-side strips (built maps) that follows the camera at a
// fraction of its horizontal speed. A strip that falls a strip's width behind the camera jumps
// to the far end, and one that runs ahead jumps back to the front, so the band never ends.
//
// The strips are the band's direct children; itemSize is the first strip's map width in the
// band's local units, and the strips must stand itemSize apart. The jumps compare world x with
// itemSize: with the band at scale k (strips D = k itemSize apart in the world) the order holds
// while camera x - itemSize <= strip 0 x <= camera x + itemSize - 2D, which leaves room for a
// jump only when k < 2/3 (see docs/maps.md for choosing a band's scale).
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Vec.h"

namespace game {

class BGParallax : public engine::Component {
public:
    ENGINE_COMPONENT(BGParallax)

    /// The strips, leftmost first; rebuilt at start from the direct children.
    std::vector<engine::Node*> listTranform;
    /// How much of the camera's horizontal movement the strips follow: 1 stays with the camera
    /// (infinitely far), 0 stands still (as near as the foreground).
    float percent = 0.5f;
    engine::Node* mainCamera = nullptr;
    engine::Vec3 lastCameraPosition{};
    /// A strip's width in the band's local units.
    float itemSize = 0;

    void start() override;
    void update() override;

    /// Takes the camera's position, the strips in x order and the first strip's width.
    void InitValue();
    /// Moves strip index by distance in world space.
    void UpdatePosition(int index, engine::Vec3 distance);
    /// Orders listTranform by world x, leftmost first.
    void SortItems();
    engine::Vec3 CameraPosition() const;

private:
    /// Puts strips 1 and 2 back exactly itemSize after their left neighbour when rounding has
    /// moved them a hair (under 0.1 % of itemSize) off it.
    void KeepSpacing();
};

}  // namespace game
