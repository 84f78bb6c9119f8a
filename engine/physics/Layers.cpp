#include "engine/physics/Layers.h"

#include <array>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/data/DataError.h"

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
Table& table() {
    static Table t;
    return t;
}
}  // namespace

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
    if (collide) {
        m[a] |= 1u << b;
        m[b] |= 1u << a;
    } else {
        m[a] &= ~(1u << b);
        m[b] &= ~(1u << a);
    }
}

void Layers::loadFile(const std::string& path) {
    std::ifstream in(path);
    if (!in) throw DataError(path, "cannot be read");
    nlohmann::json j;
    try {
        j = nlohmann::json::parse(in);
        reset();
        for (auto& [index, name] : j.at("layers").items()) define(std::stoi(index), name.get<std::string>());
        if (j.contains("ignore"))
            for (auto& pair : j["ignore"]) {
                int a = nameToLayer(pair.at(0).get<std::string>()), b = nameToLayer(pair.at(1).get<std::string>());
                if (a < 0 || b < 0) throw DataError(path, "unknown layer in ignore pair " + pair.dump());
                setCollision(a, b, false);
            }
    } catch (const DataError&) {
        throw;
    } catch (const std::exception& e) {
        throw DataError(path, e.what());
    }
}

void Layers::reset() { table().clear(); }

}  // namespace engine
