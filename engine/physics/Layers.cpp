/*
 * Keeps one table for the whole program: 32 layer names and 32 masks, where bit b of mask a tells
 * whether layers a and b collide. Setting a pair writes both masks, so they stay symmetric and a
 * lookup needs only one. Loading a file goes back to the defaults, names the layers and then
 * switches off the ignored pairs, which are given by those names.
 */
#include "engine/physics/Layers.h"

#include <array>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/data/DataError.h"
#include "engine/data/JsonText.h"

namespace engine {
namespace {
struct Table {
    std::array<std::string, 32> names;
    std::array<uint32_t, 32> collideMask;
    Table() { clear(); }
    void clear() {
        names.fill("");
        names[0] = "Default";
        collideMask.fill(0xFFFFFFFFu);
    }
};
// Built on first use, so it is ready even for calls made during static initialisation.
Table& table() {
    static Table t;
    return t;
}
std::string& missingFile() {
    static std::string path;
    return path;
}
}  // namespace

// Unnamed layers hold an empty name, so an empty request must not match them. If two layers share
// a name, the lower index wins.
int Layers::nameToLayer(const std::string& name) {
    for (int i = 0; i < 32; ++i)
        if (!name.empty() && table().names[i] == name) return i;
    return -1;
}

std::string Layers::layerToName(int layer) { return layer >= 0 && layer < 32 ? table().names[layer] : ""; }

void Layers::define(int layer, const std::string& name) {
    if (layer >= 0 && layer < 32) table().names[layer] = name;
}

uint32_t Layers::mask(std::initializer_list<const char*> names) {
    uint32_t m = 0;
    // An unknown name becomes -1, for which maskOf gives 0. Names at layers 8 and 10 give 0x100 |
    // 0x400 = 0x500.
    for (const char* n : names) m |= maskOf(nameToLayer(n));
    return m;
}

bool Layers::collides(int a, int b) {
    if (a < 0 || a > 31 || b < 0 || b > 31) return false;
    return (table().collideMask[a] >> b) & 1u;
}

void Layers::setCollision(int a, int b, bool collide) {
    if (a < 0 || a > 31 || b < 0 || b > 31) return;
    auto& m = table().collideMask;
    // Switching off 8 and 9 clears bit 9 of mask 8 and bit 8 of mask 9.
    if (collide) {
        m[a] |= 1u << b;
        m[b] |= 1u << a;
    } else {
        m[a] &= ~(1u << b);
        m[b] &= ~(1u << a);
    }
}

void Layers::loadFile(const std::string& path) {
    const nlohmann::json j = readContentJson(path);
    auto fail = [&](const std::string& what) { throw DataError(path, what); };
    if (!j.is_object() || !j.contains("layers") || !j["layers"].is_object())
        fail("needs a \"layers\" object of index: name");
    // Names and pairs of an earlier load don't linger. Layer 0 stays "Default" unless the file
    // renames it.
    reset();
    for (auto& [index, name] : j["layers"].items()) {
        // At most two characters, all digits, so stoi can neither throw nor overflow: "08" is read
        // as 8, while "32" fails the range test below.
        const bool digits =
            !index.empty() && index.size() <= 2 && index.find_first_not_of("0123456789") == std::string::npos;
        const int layer = digits ? std::stoi(index) : -1;
        if (layer < 0 || layer > 31) fail("\"layers\": key \"" + index + "\" is not a layer number from 0 to 31");
        if (!name.is_string() || name.get<std::string>().empty())
            fail("\"layers\": layer " + index + " needs a name, got " + excerpt(name));
        define(layer, name.get<std::string>());
    }
    if (j.contains("ignore")) {
        if (!j["ignore"].is_array()) fail("\"ignore\" must be a list of [layer, layer] pairs");
        for (auto& pair : j["ignore"]) {
            if (!pair.is_array() || pair.size() != 2 || !pair[0].is_string() || !pair[1].is_string())
                fail("\"ignore\": " + excerpt(pair) + " is not a pair of layer names");
            int a = nameToLayer(pair[0].get<std::string>()), b = nameToLayer(pair[1].get<std::string>());
            if (a < 0 || b < 0) fail("\"ignore\": unknown layer in the pair " + excerpt(pair));
            setCollision(a, b, false);
        }
    }
    missingFile() = "";
}

void Layers::noteMissingFile(const std::string& path) { missingFile() = path; }
std::string Layers::missingFileNote() {
    return missingFile().empty() ? "" : " (there is no " + missingFile() + " naming the layers)";
}

void Layers::reset() { table().clear(); }

}  // namespace engine
