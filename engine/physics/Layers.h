#pragma once
// The 32 named physics layers and which pairs of them collide (all pairs unless set otherwise).
#include <cstdint>
#include <initializer_list>
#include <string>

namespace engine {

class Layers {
public:
    /// The index of a named layer, or -1.
    static int nameToLayer(const std::string& name);
    static std::string layerToName(int layer);
    static void define(int layer, const std::string& name);
    /// A mask with the bits of the named layers; unknown names add nothing.
    static uint32_t mask(std::initializer_list<const char*> names);
    static uint32_t maskOf(int layer) { return layer >= 0 && layer < 32 ? (1u << layer) : 0u; }
    static bool collides(int a, int b);
    static void setCollision(int a, int b, bool collide);
    /// Reads {"layers": {"8": "Hero", ...}, "ignore": [["Hero", "HeroBullet"], ...]}; throws DataError.
    static void loadFile(const std::string& path);
    /// Remembers that the layers' file was not found, so an unknown layer name can say why.
    static void noteMissingFile(const std::string& path);
    /// " (there is no FILE naming the layers)" after noteMissingFile, else empty.
    static std::string missingFileNote();
    /// Back to the defaults: layer 0 "Default", every pair colliding.
    static void reset();
};

}  // namespace engine
