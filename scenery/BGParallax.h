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
//
// A band at the root of the scene keeps its own world pose and its inverse, re-made only when the
// band itself moves, and moves its strips with them: each strip's world position is the band's
// pose applied to the strip's local one, which is the very sum the engine makes for a child of a
// root object, so the strips land where a move through the node's world pose would put them.
//
// A frame that found the camera where it was and left every strip where it found it (a strip can
// be moved a rounding off its place and spaced back onto it) is remembered with what it read: the
// camera, the band's and each strip's pose version, the strips' order, percent and itemSize.
// While all of those stay the same the next frame would end just the same, so it is skipped. A
// band over a still camera, most of a boss fight, costs a look.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Node.h"
#include "engine/core/Ref.h"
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
    /// How much of the camera's vertical movement the strips follow: 0 (the default) leaves them
    /// at their height, as on levels that keep one; a level that climbs sets it near 1, or its
    /// strips sink out of the view on the first climb.
    float percentY = 0;
    engine::Ref<engine::Node> mainCamera;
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
    /// The band's world pose, its inverse and world z, as of the band's pose version.
    struct BandPose {
        uint64_t version = ~uint64_t{0};
        engine::Affine2 world, inverse;
        float z = 0;
    };
    const BandPose& Pose();
    /// A strip's world position, read through the band's pose.
    engine::Vec3 StripPosition(const engine::Node& strip, const BandPose& band) const;
    /// Moves a strip by distance in world space.
    void MoveStrip(engine::Node& strip, engine::Vec3 distance, const BandPose& band);

    BandPose _pose;

    /// What a frame that changed nothing read; valid only after such a frame.
    struct Settled {
        bool valid = false;
        engine::Vec3 camera{};
        uint64_t bandVersion = 0;
        uint64_t strips[3] = {};
        const engine::Node* order[3] = {};
        float percent = 0, percentY = 0, itemSize = 0;
        /// Whether band, with the camera at at, would read just what the settled frame read.
        bool Holds(const BGParallax& band, engine::Vec3 at) const;
    };
    Settled _settled;
    /// Remembers this frame's inputs as those of a frame that changed nothing.
    void Settle(engine::Vec3 camera);

    /// Puts strips 1 and 2 back exactly itemSize after their left neighbour when rounding has
    /// moved them a hair (under 0.1 % of itemSize) off it.
    void KeepSpacing();
};

}  // namespace game
