// mapkit: writes the Tiled project of the game's maps, content/Maps/Gritmarch.tiled-project, and
// its object types file, content/Maps/objecttypes.json, from the game's own component registry
// and templates: one class a thing a map may place (the collider classes and every template under
// Prefabs/Enemies, Bosses, PowerUp and Level_1), each with its fields, their types and defaults (the
// template's values), so Tiled offers the classes and a placed object shows its fields.
//
//   mapkit [--out DIR]     writes both files into DIR (content/Maps by default)
//   mapkit --check [DIR]   exits 1, naming the file, when a file in DIR differs from what it would write
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/GameRegistry.h"
#include "engine/core/Log.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/SceneLoader.h"
#include "engine/resources/ContentRoot.h"

namespace fs = std::filesystem;
using nlohmann::json;
using ordered = nlohmann::ordered_json;

namespace {

// The folders of templates a map places (bullets and screens are made by code, not placed).
const char* const kPlaceable[] = {"Bosses", "Enemies", "Level_1", "PowerUp"};

// Colliders: what MapPlacement makes of each class (docs/levels.md).
const char* const kColliders[] = {"Ground", "EnemyGround", "Sea", "MoveUp", "Wall", "Border"};

const std::vector<std::string> kBulletTypes = {"N", "B", "F", "L", "M", "R", "S", "Bomb"};

/// Tiled colours per kind of thing, so the palette reads at a glance.
std::string colour(const std::string& cls) {
    if (cls.rfind("Enemies/", 0) == 0) return "#ffd04040";
    if (cls.rfind("Bosses/", 0) == 0) return "#ffa020c0";
    if (cls.rfind("PowerUp/", 0) == 0) return "#ff30a0ff";
    if (cls.rfind("Level_1/", 0) == 0) return "#ff40a040";
    return "#ff808080";
}

/// The component types a template's root carries, its own template's first.
std::vector<std::pair<std::string, json>> rootComponents(const std::string& path, int depth = 0) {
    std::vector<std::pair<std::string, json>> out;
    if (depth > 8) return out;
    const auto tpl = engine::Template::loadResource(path);
    if (!tpl) return out;
    const json& data = tpl->data();
    if (data.contains("template") && data["template"].is_string()) out = rootComponents(data["template"], depth + 1);
    if (data.contains("components") && data["components"].is_array())
        for (const json& c : data["components"])
            if (c.is_object() && c.contains("type") && c["type"].is_string()) {
                bool merged = false;
                for (auto& [type, values] : out)
                    if (type == c["type"]) values.update(c), merged = true;
                if (!merged) out.emplace_back(c["type"].get<std::string>(), c);
            }
    return out;
}

ordered member(const std::string& name, const std::string& type, const json& value) {
    ordered m;
    m["name"] = name;
    m["type"] = type;
    if (type == "int") m["value"] = value.is_number() ? json(value.get<long long>()) : json(0);
    else if (type == "float") m["value"] = value.is_number() ? json(value.get<double>()) : json(0.0);
    else if (type == "bool") m["value"] = value.is_boolean() ? value : json(false);
    else m["value"] = value.is_string() ? value : json("");
    return m;
}

struct Kit {
    ordered objectTypes = ordered::array();
    ordered propertyTypes = ordered::array();
};

Kit build(const std::set<std::string>& engineTypes) {
    std::vector<std::pair<std::string, ordered>> classes;  // name, members
    for (const char* c : kColliders) {
        ordered members = ordered::array();
        if (std::string(c) != "Border") members.push_back(member("oneWay", "bool", false));
        classes.emplace_back(c, members);
    }
    const fs::path prefabs = engine::contentRoot() / "Prefabs";
    for (const char* folder : kPlaceable) {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(prefabs / folder))
            if (entry.is_regular_file() && entry.path().extension() == ".json") names.push_back(entry.path().stem().string());
        std::sort(names.begin(), names.end());
        for (const std::string& name : names) {
            const std::string cls = std::string(folder) + "/" + name;
            ordered members = ordered::array();
            std::set<std::string> taken = {"facing", "z", "active"};
            for (const auto& [type, values] : rootComponents("Prefabs/" + cls)) {
                if (engineTypes.count(type)) continue;  // sprites, colliders, animators: the template's business
                const engine::ComponentType* ct = engine::ComponentRegistry::find(type);
                if (!ct) continue;
                const std::shared_ptr<engine::Component> fresh = ct->create();
                for (const engine::FieldDescription& f : ct->described) {
                    // A field another root component already offers is named with its type.
                    const std::string property = taken.count(f.name) ? type + "." + f.name : f.name;
                    taken.insert(property);
                    const json value = values.contains(f.name) ? values[f.name] : f.value(*fresh);
                    ordered m = member(property, f.kind, value);
                    if (f.name == "bulletType") m["propertyType"] = "BulletType";
                    members.push_back(m);
                }
            }
            members.push_back(member("facing", "int", 1));
            members.push_back(member("z", "float", 0.0));
            members.push_back(member("active", "bool", true));
            classes.emplace_back(cls, members);
        }
    }
    Kit kit;
    int id = 1;
    ordered bullet;
    bullet["id"] = id++;
    bullet["name"] = "BulletType";
    bullet["type"] = "enum";
    bullet["storageType"] = "int";
    bullet["values"] = kBulletTypes;
    bullet["valuesAsFlags"] = false;
    kit.propertyTypes.push_back(bullet);
    for (const auto& [name, members] : classes) {
        ordered type;
        type["name"] = name;
        type["color"] = colour(name);
        ordered plain = ordered::array();
        for (ordered m : members) {
            m.erase("propertyType");  // Tiled 1.8's object types know no enums
            plain.push_back(m);
        }
        type["members"] = plain;
        kit.objectTypes.push_back(type);
        ordered cls;
        cls["id"] = id++;
        cls["name"] = name;
        cls["type"] = "class";
        cls["color"] = colour(name);
        cls["members"] = members;
        cls["useAs"] = {"object"};
        kit.propertyTypes.push_back(cls);
    }
    return kit;
}

std::string projectText(const Kit& kit) {
    ordered project;
    project["automappingRulesFile"] = "";
    project["commands"] = ordered::array();
    project["extensionsPath"] = "extensions";
    project["folders"] = {"."};
    project["objectTypesFile"] = "objecttypes.json";
    project["propertyTypes"] = kit.propertyTypes;
    return project.dump(4) + "\n";
}

std::string readFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return in ? text.str() : std::string();
}

}  // namespace

int main(int argc, char** argv) {
    bool check = false;
    fs::path out = engine::contentRoot() / "Maps";
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--check") check = true;
        else if (a == "--out" && i + 1 < argc) out = argv[++i];
        else if (a.rfind("--", 0) != 0) out = a;
        else {
            std::fprintf(stderr, "mapkit: unknown flag '%s' (mapkit [--out DIR] | mapkit --check [DIR])\n", a.c_str());
            return 2;
        }
    }
    engine::Log::setPrintLevel(engine::Log::Level::Error);
    engine::registerEngineComponents();
    const std::vector<std::string> engineNames = engine::ComponentRegistry::names();
    game::registerGame();
    const Kit kit = build(std::set<std::string>(engineNames.begin(), engineNames.end()));
    const std::pair<fs::path, std::string> files[] = {{out / "Gritmarch.tiled-project", projectText(kit)},
                                                       {out / "objecttypes.json", kit.objectTypes.dump(4) + "\n"}};
    int stale = 0;
    for (const auto& [file, text] : files) {
        if (check) {
            if (readFile(file) != text) {
                std::fprintf(stderr, "mapkit: %s is out of date with the game's components and templates; run build/mapkit\n",
                             file.string().c_str());
                stale = 1;
            }
            continue;
        }
        std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
        if (!std::ofstream(file, std::ios::app)) {
            std::fprintf(stderr, "mapkit: cannot write %s\n", file.string().c_str());
            return 2;
        }
    }
    return stale;
}
