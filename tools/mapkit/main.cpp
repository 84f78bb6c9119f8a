// mapkit: writes the Tiled project of the game's maps, content/Maps/Gritmarch.tiled-project, and
// its object types file, content/Maps/objecttypes.json, from the game's own component registry
// and templates: one class a thing a map may place (the collider classes and every template under
// Prefabs/Enemies, Bosses, PowerUp and Level_1), each with its fields, their types and defaults (the
// template's values), so Tiled offers the classes and a placed object shows its fields.
//
// It also writes the object templates, Templates/<Folder>_<Name>.tx, one a template class, each a
// tile of the image-collection tileset Templates/Things.tsx whose images (Templates/images/) are
// the templates' sprites cut from the game's sprite sheets, padded so that the sprite's anchor is
// the image's centre (the tileset's object alignment): an object placed from a template shows in
// Tiled as the thing itself, standing where the game will put it.
//
//   mapkit [--out DIR]     writes the files into DIR (content/Maps by default)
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

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include "app/GameRegistry.h"
#include "engine/core/Log.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/SceneLoader.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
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
    if (type == "int")
        m["value"] = value.is_number() ? json(value.get<long long>()) : json(0);
    else if (type == "float")
        m["value"] = value.is_number() ? json(value.get<double>()) : json(0.0);
    else if (type == "bool")
        m["value"] = value.is_boolean() ? value : json(false);
    else
        m["value"] = value.is_string() ? value : json("");
    return m;
}

struct Kit {
    ordered objectTypes = ordered::array();
    ordered propertyTypes = ordered::array();
    std::vector<std::string> templateClasses;  // every class with a template, in order
};

/// The sprite a template shows: its root's, else its first child's with one.
std::string templateSprite(const json& data) {
    auto spriteOf = [](const json& node) -> std::string {
        if (node.contains("components") && node["components"].is_array())
            for (const json& c : node["components"])
                if (c.value("type", "") == "SpriteRenderer" && c.contains("sprite") && c["sprite"].is_string())
                    return c["sprite"];
        return "";
    };
    if (std::string s = spriteOf(data); !s.empty()) return s;
    if (data.contains("children") && data["children"].is_array())
        for (const json& child : data["children"])
            if (std::string s = spriteOf(child); !s.empty()) return s;
    return "";
}

/// A template's file stem in Templates/: "Enemies/Tank_1" is Enemies_Tank_1.
std::string stem(const std::string& cls) {
    std::string s = cls;
    std::replace(s.begin(), s.end(), '/', '_');
    return s;
}

struct Picture {
    std::vector<std::uint8_t> rgba;  // w x h, top row first
    int w = 0, h = 0;
};

/// The template's sprite padded so its anchor is the centre, at map pixels (100 a unit); a small
/// cross when the template shows no sprite.
Picture picture(const std::string& cls) {
    Picture out;
    const auto tpl = engine::Template::loadResource("Prefabs/" + cls);
    const std::string path = tpl ? templateSprite(tpl->data()) : "";
    const std::shared_ptr<engine::Sprite> sprite = path.empty() ? nullptr : engine::Sprite::loadResource(path);
    if (!sprite || !sprite->texture || sprite->rect.w < 1 || sprite->rect.h < 1) {
        out.w = out.h = 32;
        out.rgba.assign(32 * 32 * 4, 0);
        for (int i = 0; i < 32; ++i)
            for (int k : {i * 32 + 15, i * 32 + 16, 15 * 32 + i, 16 * 32 + i})
                for (int c = 0; c < 4; ++c) out.rgba[std::size_t(k) * 4 + std::size_t(c)] = c == 1 ? 0 : 255;
        return out;
    }
    float scale = 100.0f / sprite->pixelsPerUnit;
    if (tpl->data().contains("scale") && tpl->data()["scale"].is_array() && tpl->data()["scale"][0].is_number())
        scale *= std::fabs(tpl->data()["scale"][0].get<float>());
    const int sw = int(sprite->rect.w), sh = int(sprite->rect.h);
    // The anchor in sprite pixels from the rectangle's top-left.
    const float ax = sprite->pivot.x * float(sw), ay = (1 - sprite->pivot.y) * float(sh);
    const float halfW = std::max(ax, float(sw) - ax), halfH = std::max(ay, float(sh) - ay);
    out.w = std::max(1, int(std::ceil(2 * halfW * scale)));
    out.h = std::max(1, int(std::ceil(2 * halfH * scale)));
    out.rgba.assign(std::size_t(out.w) * std::size_t(out.h) * 4, 0);
    // Nearest sampling of the sprite into the padded picture, anchor on the centre.
    for (int y = 0; y < out.h; ++y)
        for (int x = 0; x < out.w; ++x) {
            const float sx = (float(x) + 0.5f - float(out.w) * 0.5f) / scale + ax;
            const float sy = (float(y) + 0.5f - float(out.h) * 0.5f) / scale + ay;
            if (sx < 0 || sy < 0 || sx >= float(sw) || sy >= float(sh)) continue;
            const engine::Color c =
                sprite->texture->pixel(int(sprite->rect.x) + int(sx), int(sprite->rect.y) + int(sy));
            std::uint8_t* p = &out.rgba[(std::size_t(y) * std::size_t(out.w) + std::size_t(x)) * 4];
            p[0] = std::uint8_t(std::lround(c.r * 255)), p[1] = std::uint8_t(std::lround(c.g * 255));
            p[2] = std::uint8_t(std::lround(c.b * 255)), p[3] = std::uint8_t(std::lround(c.a * 255));
        }
    return out;
}

bool savePng(const Picture& pic, const fs::path& file) {
    std::vector<std::uint8_t> data = pic.rgba;
    SDL_Surface* s =
        SDL_CreateRGBSurfaceWithFormatFrom(data.data(), pic.w, pic.h, 32, pic.w * 4, SDL_PIXELFORMAT_RGBA32);
    if (!s) return false;
    const bool ok = IMG_SavePNG(s, file.string().c_str()) == 0;
    SDL_FreeSurface(s);
    return ok;
}

Kit build(const std::set<std::string>& engineTypes) {
    Kit kit;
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
            if (entry.is_regular_file() && entry.path().extension() == ".json")
                names.push_back(entry.path().stem().string());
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
            kit.templateClasses.push_back(cls);
        }
    }
    int id = 1;
    ordered bullet;
    bullet["id"] = id++;
    bullet["name"] = "BulletType";
    bullet["type"] = "enum";
    bullet["storageType"] = "int";
    bullet["values"] = kBulletTypes;
    bullet["valuesAsFlags"] = false;
    kit.propertyTypes.push_back(bullet);
    // Facing by name for Tiled 1.9 and later (1.8's object types keep 1 and -1).
    ordered facing;
    facing["id"] = id++;
    facing["name"] = "Facing";
    facing["type"] = "enum";
    facing["storageType"] = "string";
    facing["values"] = {"right", "left"};
    facing["valuesAsFlags"] = false;
    kit.propertyTypes.push_back(facing);
    for (const auto& [name, members] : classes) {
        ordered type;
        type["name"] = name;
        type["color"] = colour(name);
        ordered plain = ordered::array();
        for (ordered m : members) {
            m.erase("propertyType");  // Tiled 1.8's object types know no enums
            plain.push_back(m);
        }
        ordered named = ordered::array();
        for (ordered m : members) {
            if (m["name"] == "facing")
                m = {{"name", "facing"}, {"type", "string"}, {"propertyType", "Facing"}, {"value", "right"}};
            named.push_back(m);
        }
        type["members"] = plain;
        kit.objectTypes.push_back(type);
        ordered cls;
        cls["id"] = id++;
        cls["name"] = name;
        cls["type"] = "class";
        cls["color"] = colour(name);
        cls["members"] = named;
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
        if (a == "--check")
            check = true;
        else if (a == "--out" && i + 1 < argc)
            out = argv[++i];
        else if (a.rfind("--", 0) != 0)
            out = a;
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
    std::vector<std::pair<fs::path, std::string>> files = {{out / "Gritmarch.tiled-project", projectText(kit)},
                                                           {out / "objecttypes.json", kit.objectTypes.dump(4) + "\n"}};
    // The templates and their tileset; the pictures are compared by their pixels, not their bytes.
    std::vector<std::pair<fs::path, Picture>> pictures;
    std::string tiles;
    int maxW = 1, maxH = 1;
    for (std::size_t i = 0; i < kit.templateClasses.size(); ++i) {
        const std::string& cls = kit.templateClasses[i];
        Picture pic = picture(cls);
        maxW = std::max(maxW, pic.w);
        maxH = std::max(maxH, pic.h);
        tiles += " <tile id=\"" + std::to_string(i) + "\" type=\"" + cls + "\">\n  <image width=\"" +
                 std::to_string(pic.w) + "\" height=\"" + std::to_string(pic.h) + "\" source=\"images/" + stem(cls) +
                 ".png\"/>\n </tile>\n";
        files.emplace_back(
            out / "Templates" / (stem(cls) + ".tx"),
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<template>\n <tileset firstgid=\"1\" source=\"Things.tsx\"/>\n"
            " <object type=\"" +
                cls + "\" gid=\"" + std::to_string(i + 1) + "\" width=\"" + std::to_string(pic.w) + "\" height=\"" +
                std::to_string(pic.h) + "\"/>\n</template>\n");
        pictures.emplace_back(out / "Templates/images" / (stem(cls) + ".png"), std::move(pic));
    }
    files.emplace_back(
        out / "Templates/Things.tsx",
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<tileset version=\"1.8\" tiledversion=\"1.8.2\" name=\"Things\" "
        "tilewidth=\"" +
            std::to_string(maxW) + "\" tileheight=\"" + std::to_string(maxH) + "\" tilecount=\"" +
            std::to_string(kit.templateClasses.size()) +
            "\" columns=\"0\" objectalignment=\"center\">\n"
            " <grid orientation=\"orthogonal\" width=\"1\" height=\"1\"/>\n" +
            tiles + "</tileset>\n");
    int stale = 0;
    for (const auto& [file, pic] : pictures) {
        if (check) {
            const std::shared_ptr<engine::Texture> have = engine::Texture::loadFile(fs::absolute(file));
            bool same = have && have->width() == pic.w && have->height() == pic.h;
            for (int y = 0; same && y < pic.h; ++y)
                for (int x = 0; same && x < pic.w; ++x) {
                    const engine::Color c = have->pixel(x, y);
                    const std::uint8_t* p = &pic.rgba[(std::size_t(y) * std::size_t(pic.w) + std::size_t(x)) * 4];
                    same = std::lround(c.r * 255) == p[0] && std::lround(c.g * 255) == p[1] &&
                           std::lround(c.b * 255) == p[2] && std::lround(c.a * 255) == p[3];
                }
            if (!same) {
                std::fprintf(stderr, "mapkit: %s is out of date with the game's sprites; run build/mapkit\n",
                             file.string().c_str());
                stale = 1;
            }
            continue;
        }
        fs::create_directories(file.parent_path());
        if (!savePng(pic, file)) {
            std::fprintf(stderr, "mapkit: cannot write %s\n", file.string().c_str());
            return 2;
        }
    }
    for (const auto& [file, text] : files) {
        if (check) {
            if (readFile(file) != text) {
                std::fprintf(stderr,
                             "mapkit: %s is out of date with the game's components and templates; run build/mapkit\n",
                             file.string().c_str());
                stale = 1;
            }
            continue;
        }
        fs::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
        if (!std::ofstream(file, std::ios::app)) {
            std::fprintf(stderr, "mapkit: cannot write %s\n", file.string().c_str());
            return 2;
        }
    }
    return stale;
}
