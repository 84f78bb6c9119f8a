#pragma once
// Where animation frames meet the renderer: a frame is a sprite of a sheet by index, and the
// animator shows it on the SpriteRenderer of its node. Everything that knows about the sprite
// classes lives in SpriteOutput.cpp.
#include <cstdint>
#include <memory>
#include <string>

namespace engine {

class Node;
class Sprite;
class SpriteRenderer;

/// One frame of a clip: the sheet's resource path and the sprite's index in it.
struct FrameRef {
    std::string sheet;
    int index = 0;
    /// The sprite, loaded on first use; nullptr when it cannot be (the reason is logged once).
    const std::shared_ptr<Sprite>& sprite() const;
    /// "Images/X/sheet:3"
    std::string text() const { return sheet + ":" + std::to_string(index); }

private:
    mutable std::shared_ptr<Sprite> sprite_;
    mutable bool resolved_ = false;
};

/// The sprite renderer an animator found on its node, kept until the node's components change,
/// and the frame it gave that renderer last.
struct SpriteTarget {
    SpriteRenderer* renderer = nullptr;
    uint64_t componentsVersion = ~uint64_t{0};
    const Node* node = nullptr;
    // While the renderer still shows this frame's sprite, showing the frame again changes nothing.
    const FrameRef* frame = nullptr;
    const Sprite* sprite = nullptr;
};

namespace sprite_output {
/// The sprite of a sheet by index, or nullptr (with one logged error per sheet) when it is missing.
std::shared_ptr<Sprite> resolve(const std::string& sheet, int index);
/// Shows the frame on the node's sprite renderer, kept in target between calls; false when the
/// node has none or the frame has no sprite.
bool show(Node& node, const FrameRef& frame, SpriteTarget& target);
}  // namespace sprite_output

}  // namespace engine
