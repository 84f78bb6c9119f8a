/*
 * Adds scaled frame time to a running clock and writes each animation's due frame into the mesh's
 * corner sets.
 */
#include "map/TMXTileAnimator.h"

#include <cmath>

#include "engine/core/Time.h"

void TMXTileAnimator::update() {
    _time += engine::Time::deltaTime();
    Show(_time);
}

void TMXTileAnimator::Show(double seconds) {
    if (!mesh) return;
    const auto ms = static_cast<long long>(std::floor(seconds * 1000.0));
    for (const TMXTileAnimation& a : animations) {
        if (a.frames.empty() || a.corners >= mesh->quadCorners.size()) continue;
        long long total = 0;
        for (int d : a.durations) total += d > 0 ? d : 0;
        std::size_t frame = 0;
        if (total > 0) {
            // With durations 100 and 200, 450 ms leaves 150; passing the first frame leaves 50, so
            // frame 1 shows. Zero-length frames are stepped over.
            long long at = ms % total;
            while (frame + 1 < a.frames.size() && at >= (a.durations[frame] > 0 ? a.durations[frame] : 0))
                at -= a.durations[frame] > 0 ? a.durations[frame] : 0, ++frame;
        }
        mesh->quadCorners[a.corners] = a.frames[frame];
    }
}
