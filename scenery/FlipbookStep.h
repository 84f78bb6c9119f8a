#pragma once
// The frame stepping the sprite flipbooks share (TextureChange on a sprite renderer,
// TextureChangeUI on an interface image).

namespace game {

/// Takes one step of `frameTime` seconds off `timeCount` (seconds gathered so far) when one is
/// due, and says whether it did. The time past a step is carried into the next, and a frame time
/// shorter than the game's frame takes several steps in one frame (call it until false), so a
/// flipbook of n frames lasts n x frameTime whatever the frame times are. A small allowance keeps
/// sums of float frame times from landing a step a frame late.
inline bool takeFlipbookStep(float& timeCount, float frameTime) {
    constexpr float kAllowance = 1e-5f;
    if (timeCount + kAllowance < frameTime) return false;
    timeCount -= frameTime;
    return true;
}

}  // namespace game
