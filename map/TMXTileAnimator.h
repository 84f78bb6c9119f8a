#pragma once
// Plays a tile layer's animated tiles (Tiled's tile animations: water, waterfalls). Each animated
// tile has one corner set in the layer's mesh, named by every quad of that tile, so a frame
// change is one write of four texture coordinates whatever the number of cells, chunks or views.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Vec.h"
#include "engine/render/Mesh.h"

/// One animated tile of a layer: the mesh corner set it drives and its frames.
struct TMXTileAnimation {
    std::uint32_t corners = 0;                        ///< index into Mesh::quadCorners
    std::vector<std::array<engine::Vec2, 4>> frames;  ///< each frame's texture corners (flips applied)
    std::vector<int> durations;                       ///< milliseconds a frame, parallel to frames
};

class TMXTileAnimator : public engine::Component {
public:
    ENGINE_COMPONENT(TMXTileAnimator)
    std::shared_ptr<engine::Mesh> mesh;
    std::vector<TMXTileAnimation> animations;

    /// Advances by the frame's scaled time (seconds), so a paused game stops the water too.
    void update() override;
    /// Sets every animated tile to its frame at t seconds after the layer was built.
    void Show(double seconds);

private:
    double _time = 0;
};
