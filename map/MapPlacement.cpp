#include "map/MapPlacement.h"

#include <cmath>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/DataError.h"
#include "engine/data/JsonText.h"
#include "engine/data/SceneLoader.h"
#include "engine/util/RegularFile.h"
#include "map/MapError.h"
#include "map/TMXMap.h"

namespace game {
namespace {

using nlohmann::json;

// One row of the table below: the class as written in the map, with the tag and layer its node
// gets.
struct ColliderClass {
    const char* cls;
    const char* tag;
    const char* layer;
};

// What each collider class becomes: the hero stands on "Ground", wades in "Sea", climbs "MoveUp"
// blocks (found by that name); runners keep to "EnemyGround"; "Border" keeps the hero in the view.
const ColliderClass kColliderClasses[] = {
    {"Ground", "Ground", "Ground"}, {"EnemyGround", "EnemyGround", "EnemyGround"},
    {"Sea", "Sea", "Ground"},       {"MoveUp", "Ground", "Ground"},
    {"Wall", "Ground", "Ground"},   {"Border", "Border", "Border"},
};

// The match is exact, case included; null means that the class names a template.
const ColliderClass* colliderClass(const std::string& cls) {
    for (const ColliderClass& c : kColliderClasses)
        if (cls == c.cls) return &c;
    return nullptr;
}

// Property names that place the copy rather than set a component field.
const std::set<std::string> kPlacementProperties = {"facing", "z", "active"};

class Placer {
public:
    explicit Placer(TMXMap& map) : _map(map), _scale(map.Scale()) {}

    void place() {
        for (const TMXObjGroup& group : _map.ListObjects()) {
            // What Tiled hides is not in the level; a group's offset moves what it places.
            if (!group.look.visible) continue;
            _offset = {group.look.offsetX, group.look.offsetY};
            const engine::Color c = group.look.MaterialColor();
            if (c.r != 1 || c.g != 1 || c.b != 1 || c.a != 1)
                engine::Log::warning(_map.FileName() + ": object layer '" + group.name +
                                     "': its opacity and tint are not honoured (placed things keep their own colours)");
            for (const TMXObj& obj : group.ListObjs)
                if (obj.visible) placeOne(obj);
        }
        engine::Node& mapNode = _map.node();
        for (const json& collider : _colliders)
            engine::SceneLoader::buildObject(*mapNode.scene(), collider, &mapNode, _map.FileName());
        if (!_copies.empty()) {
            // One batch: every copy exists before any of them wakes.
            engine::Scene& scene = *mapNode.scene();
            const std::size_t rootsBefore = scene.roots().size();
            engine::SceneLoader::buildScene(scene, json{{"objects", _copies}}, _map.FileName());
            // New roots join at the end: those are the copies (a live reload removes them).
            for (std::size_t i = rootsBefore; i < scene.roots().size(); ++i)
                _map.placedObjects.emplace_back(scene.roots()[i].get());
        }
    }

private:
    [[noreturn]] void fail(const TMXObj& obj, const std::string& what) const {
        std::string who = "object " + (obj.id.empty() ? std::string("?") : obj.id);
        if (!obj.name.empty()) who += " '" + obj.name + "'";
        if (!obj.type.empty()) who += " (class '" + obj.type + "')";
        throw MapError(_map.FileName(), who + ": " + what);
    }

    void placeOne(const TMXObj& obj) {
        if (obj.type.empty()) {
            // Unclassed objects are notes for the designer (or read by index by level code).
            return;
        }
        if (const ColliderClass* c = colliderClass(obj.type)) {
            _colliders.push_back(collider(obj, *c));
            return;
        }
        _copies.push_back(copy(obj));
    }

    // The map's local units: x right from the left edge, y up from the bottom edge.
    engine::Vec2 local(float px, float py) const {
        px += _offset.x;
        py += _offset.y;
        return {px / _scale, (static_cast<float>(_map.MapHeight()) - py) / _scale};
    }

    // A point of the object given in its own pixels from its (x, y), y downwards, turned with the
    // object about (x, y) as Tiled turns it (clockwise on screen), in the map's local units.
    engine::Vec2 turned(const TMXObj& obj, float dx, float dy) const {
        if (obj.rotation == 0) return local(static_cast<float>(obj.x) + dx, static_cast<float>(obj.y) + dy);
        const double a = obj.rotation * 3.14159265358979323846 / 180.0;
        const double c = std::cos(a), s = std::sin(a);
        return local(static_cast<float>(obj.x + (dx * c - dy * s)), static_cast<float>(obj.y + (dx * s + dy * c)));
    }

    json collider(const TMXObj& obj, const ColliderClass& c) const {
        bool oneWay = false;
        for (std::size_t i = 0; i < obj.properties.size(); ++i) {
            if (obj.propertyNames[i] == "oneWay" && obj.type != "Border") {
                oneWay = obj.properties[i] == "true";
            } else {
                fail(obj, "unknown property '" + obj.propertyNames[i] + "' (a " + obj.type +
                              " collider takes only 'oneWay')");
            }
        }
        if (obj.isEllipse || obj.isPoint || obj.isText)
            fail(obj, "a " + obj.type + " must be a rectangle or a polygon");
        if (obj.isPolyline) fail(obj, "a " + obj.type + " must be a closed polygon, not a polyline");
        std::string name = obj.name.empty() ? obj.type : obj.name;
        if (obj.type == std::string("MoveUp")) name = "MoveUp";  // the hero climbs what has this name
        json node = {{"name", name}, {"tag", c.tag}, {"layer", c.layer}, {"static", true}};
        if (!obj.points.empty()) {
            if (obj.points.size() < 3) fail(obj, "a polygon needs at least 3 points");
            const engine::Vec2 at = local(static_cast<float>(obj.x), static_cast<float>(obj.y));
            json points = json::array();
            for (const engine::Vec2& p : obj.points) points.push_back({p.x / _scale, -p.y / _scale});
            node["position"] = {at.x, at.y};
            if (obj.rotation != 0) node["rotation"] = -obj.rotation;
            node["components"] = {{{"type", "PolygonCollider"}, {"points", points}, {"oneWay", oneWay}}};
            return node;
        }
        if (obj.width <= 0 || obj.height <= 0) fail(obj, "a " + obj.type + " rectangle needs a width and a height");
        const engine::Vec2 centre = turned(obj, obj.width * 0.5f, obj.height * 0.5f);
        node["position"] = {centre.x, centre.y};
        if (obj.rotation != 0) node["rotation"] = -obj.rotation;
        node["components"] = {
            {{"type", "BoxCollider"}, {"size", {obj.width / _scale, obj.height / _scale}}, {"oneWay", oneWay}}};
        return node;
    }

    // The component types a template's root carries, its own template's included.
    std::vector<std::string> rootTypes(const std::string& path, int depth = 0) const {
        std::vector<std::string> types;
        if (depth > 8) return types;
        const std::shared_ptr<engine::Template> tpl = engine::Template::loadResource(path);
        if (!tpl) return types;
        const json& data = tpl->data();
        if (data.is_object() && data.contains("template") && data["template"].is_string())
            types = rootTypes(data["template"].get<std::string>(), depth + 1);
        if (data.is_object() && data.contains("components") && data["components"].is_array())
            for (const json& c : data["components"])
                if (c.is_object() && c.contains("type") && c["type"].is_string())
                    types.push_back(c["type"].get<std::string>());
        return types;
    }

    json value(const TMXObj& obj, std::size_t i) const {
        const std::string& text = obj.properties[i];
        const std::string& kind = obj.propertyTypes[i];
        const std::string& name = obj.propertyNames[i];
        try {
            if (kind == "int") return std::stoll(text);
            if (kind == "float") {
                const double v = std::stod(text);
                if (!std::isfinite(v)) fail(obj, "property '" + name + "' is not a finite number");
                return v;
            }
            if (kind == "bool") {
                // Tiled writes "true" or "false"; anything else is a hand edit gone wrong, not false.
                if (text != "true" && text != "false")
                    fail(obj, "property '" + name + "' is not a bool: '" + text.substr(0, 40) + "' (true or false)");
                return text == "true";
            }
            if (kind == "color") {
                // Tiled writes #AARRGGBB; scenes read #RRGGBBAA.
                if (text.size() == 9) return "#" + text.substr(3) + text.substr(1, 2);
                return text;
            }
            if (kind == "object") fail(obj, "property '" + name + "' refers to an object; give a path as text instead");
        } catch (const MapError&) {
            throw;
        } catch (const std::exception&) {
            fail(obj, "property '" + name + "' is not a " + kind + ": '" + text.substr(0, 40) + "'");
        }
        // Lists and vectors are written as JSON text: "[1.5, -2]".
        if (!text.empty() && text.front() == '[') {
            json parsed = engine::jsonDepthWithin(text, engine::kMaxJsonDepth) ? json::parse(text, nullptr, false)
                                                                               : json(json::value_t::discarded);
            if (parsed.is_discarded())
                fail(obj, "property '" + name + "' looks like a list but is not: '" + text.substr(0, 40) + "'");
            return parsed;
        }
        return text;
    }

    json copy(const TMXObj& obj) const {
        if (obj.isEllipse || obj.isText || obj.points.size() > 0)
            fail(obj, "a placed thing must be a point or a rectangle");
        // A class names a template of the Prefabs folder, and nothing outside it.
        if (!engine::staysInside(obj.type) || obj.type.find('\\') != std::string::npos)
            fail(obj, "its class names no template inside the content's Prefabs folder");
        const std::string path = "Prefabs/" + obj.type;
        std::shared_ptr<engine::Template> tpl;
        try {
            tpl = engine::Template::loadResource(path);
        } catch (const std::exception& e) {
            fail(obj, std::string("its template is broken: ") + e.what());
        }
        if (!tpl) fail(obj, "no template '" + path + "' for this class");
        const std::vector<std::string> types = rootTypes(path);

        // A point stands where it is, and so does a tile object's thing (its (x, y) is the
        // sprite's anchor); a rectangle's thing stands at its centre.
        const bool anchored = obj.gid != 0;
        const engine::Vec2 at = anchored ? local(static_cast<float>(obj.x), static_cast<float>(obj.y))
                                         : turned(obj, obj.width * 0.5f, obj.height * 0.5f);
        const engine::Vec2 world = _map.node().transformPoint(at);
        float z = 0, facing = 1;
        bool active = true;
        json components = json::array();
        for (std::size_t i = 0; i < obj.properties.size(); ++i) {
            const std::string& name = obj.propertyNames[i];
            const json v = value(obj, i);
            if (kPlacementProperties.count(name)) {
                if (name == "active") {
                    if (!v.is_boolean()) fail(obj, "property 'active' must be a bool");
                    active = v.get<bool>();
                    continue;
                }
                if (name == "facing" && v.is_string()) {
                    // Tiled 1.9 and later offer facing by name (the project's Facing enum).
                    const std::string side = v.get<std::string>();
                    if (side != "right" && side != "left")
                        fail(obj, "property 'facing' must be right or left, not '" + side + "'");
                    facing = side == "right" ? 1.0f : -1.0f;
                    continue;
                }
                if (!v.is_number()) fail(obj, "property '" + name + "' must be a number");
                // Quoted as written: past a float's range it would become infinity (and "null").
                if (!(std::fabs(v.get<double>()) <= std::numeric_limits<float>::max()))
                    fail(obj,
                         "property '" + name + "': the number " + obj.properties[i].substr(0, 40) + " is out of range");
                (name == "z" ? z : facing) = v.get<float>();
                if (name == "facing" && facing != 1 && facing != -1) fail(obj, "property 'facing' must be 1 or -1");
                continue;
            }
            // "field" sets the first root component that has it; "Type.field" names the component.
            std::string type, field = name;
            if (const std::size_t dot = name.find('.'); dot != std::string::npos) {
                type = name.substr(0, dot);
                field = name.substr(dot + 1);
                bool carried = false;
                for (const std::string& t : types) carried = carried || t == type;
                if (!carried) fail(obj, "property '" + name + "': template '" + path + "' has no " + type);
                const engine::ComponentType* ct = engine::ComponentRegistry::find(type);
                if (!ct || !ct->field(field))
                    fail(obj, "property '" + name + "': " + type + " has no field '" + field + "'");
            } else {
                for (const std::string& t : types) {
                    const engine::ComponentType* ct = engine::ComponentRegistry::find(t);
                    if (ct && ct->field(field)) {
                        type = t;
                        break;
                    }
                }
                if (type.empty())
                    fail(obj, "property '" + name + "': no component of template '" + path + "' has this field");
            }
            json* entry = nullptr;
            for (json& c : components)
                if (c["type"] == type) entry = &c;
            if (!entry) {
                components.push_back({{"type", type}});
                entry = &components.back();
            }
            (*entry)[field] = v;
        }
        json node = {{"template", path}, {"position", {world.x, world.y, z}}};
        node["name"] = obj.name.empty() ? obj.type.substr(obj.type.rfind('/') + 1) : obj.name;
        if (facing < 0) {
            json scale = {1, 1, 1};
            const json& data = tpl->data();
            if (data.is_object() && data.contains("scale") && data["scale"].is_array()) scale = data["scale"];
            if (!scale.empty() && scale[0].is_number()) scale[0] = -scale[0].get<float>();
            node["scale"] = scale;
        }
        if (!active) node["active"] = false;
        if (obj.rotation != 0) {
            float own = 0;
            const json& data = tpl->data();
            if (data.is_object() && data.contains("rotation") && data["rotation"].is_number())
                own = data["rotation"].get<float>();
            node["rotation"] = own - obj.rotation;
        }
        if (!components.empty()) node["components"] = components;
        return node;
    }

    TMXMap& _map;
    float _scale;
    engine::Vec2 _offset;  // pixels: the offset of the group being placed
    std::vector<json> _colliders;
    std::vector<json> _copies;
};

}  // namespace

void MapPlacement::Place(TMXMap& map) {
    try {
        Placer(map).place();
    } catch (const MapError&) {
        throw;
    } catch (const engine::DataError&) {
        throw;  // a copy that fails as it is built already names the map
    } catch (const std::exception& e) {
        // Errors from elsewhere, such as the JSON library, do not know the map, so its file name
        // is added here.
        throw MapError(map.FileName(), e.what());
    }
}

}  // namespace game
