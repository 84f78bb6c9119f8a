#include "engine/data/TemplatePlan.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/Scene.h"
#include "engine/data/DataError.h"
#include "engine/data/FieldReaders.h"
#include "engine/data/JsonText.h"
#include "engine/data/SceneLoader.h"
#include "engine/data/WholeBuild.h"
#include "engine/physics/Layers.h"

namespace engine {
using json = nlohmann::json;

bool isObjectKey(std::string_view key) {
    static const char* const keys[] = {"name",       "tag",      "layer",   "position", "rotation",
                                       "scale",      "static",   "active",  "comment",  "dontDestroyOnLoad",
                                       "components", "children", "template"};
    for (const char* k : keys)
        if (key == k) return true;
    return false;
}

std::string objectNameOf(const json& desc) {
    auto it = desc.find("name");
    return it != desc.end() && it->is_string() ? it->get<std::string>() : std::string("Object");
}

int readLayer(const json& l, LoadContext& ctx) {
    int layer = -1;
    if (l.is_string())
        layer = Layers::nameToLayer(l.get<std::string>());
    else if (!wholeInt(l, layer) || layer > 31)
        layer = -1;
    if (layer < 0)
        ctx.fail("unknown layer " + excerpt(l) +
                 (l.is_string() ? Layers::missingFileNote() : std::string(" (layers are numbered 0 to 31)")));
    return layer;
}

void readComponentField(const FieldReader& reader, Component& component, const json& value, LoadContext& ctx) {
    try {
        reader(component, value, ctx);
    } catch (const DataError& e) {
        // This file's errors already name the field (the caller's scope); another file's (a
        // template, a map) get it added.
        if (e.file() == ctx.file()) throw;
        ctx.fail(e.what());
    } catch (const std::exception& e) {
        ctx.fail(e.what());
    }
}

Component* componentToFill(Node& node, const ComponentType& type, bool mayOverride, std::vector<Component*>& created) {
    if (mayOverride)
        for (auto& existing : node.components())
            if (type.name == existing->typeName()) return existing.get();
    Component* component = node.attach(type.create(), false);
    created.push_back(component);
    return component;
}

namespace {
// Three states of a flag an object may set: left alone, false, true.
enum class Flag : int8_t { kUnset = -1, kOff = 0, kOn = 1 };
}  // namespace

struct TemplatePlan::Object {
    struct Field {
        const FieldReader* reader = nullptr;  // null: the component's "enabled" switch
        std::string key;
        const json* value = nullptr;  // in the template's own JSON, which the plan keeps
        bool enabled = true;
    };
    struct ComponentStep {
        const ComponentType* type = nullptr;
        std::vector<Field> fields;
    };

    std::string name;  // what a fresh object is made with
    // A nested template: its root's plan, its file (its references resolve in there) and the
    // template itself, which holds the JSON the nested plan points into.
    std::unique_ptr<Object> nested;
    std::string nestedFile;
    std::shared_ptr<const Template> nestedTemplate;
    bool renames = false;  // a nested template's copy takes name
    bool hasTag = false;
    std::string tag;
    const json* layer = nullptr;  // read on each copy: layer names can be redefined
    bool hasPosition = false, positionKeepsZ = false, hasRotation = false, hasScale = false;
    Vec3 position{}, rotation{}, scale{1, 1, 1};
    Flag isStatic = Flag::kUnset, dontDestroyOnLoad = Flag::kUnset, active = Flag::kUnset;
    std::vector<ComponentStep> components;
    std::vector<Object> children;
};

TemplatePlan::~TemplatePlan() = default;

// Checks a description as the JSON builder would and keeps what it found; throws GiveUp on the
// first thing that builder would refuse.
class TemplatePlan::Planner {
public:
    struct GiveUp {};
    explicit Planner(TemplatePlan& plan) : plan_(plan) {}

    void plan(const json& desc, const std::string& file, Object& out) {
        if (!desc.is_object() || ++depth_ > kMaxObjectDepth) throw GiveUp{};
        for (auto& [key, value] : desc.items())
            if (!isObjectKey(key)) throw GiveUp{};
        LoadContext scratch(file);
        const bool nested = desc.contains("template");
        if (nested)
            planNested(desc["template"], out);
        else
            out.name = objectNameOf(desc);
        ++plan_.objects_;
        planNodeFields(desc, scratch, nested, out);
        if (desc.contains("components")) {
            const json& list = desc["components"];
            if (!list.is_array()) throw GiveUp{};
            for (const json& c : list) planComponent(c, scratch, out.components.emplace_back());
        }
        if (desc.contains("children")) {
            const json& list = desc["children"];
            if (!list.is_array()) throw GiveUp{};
            out.children.resize(list.size());
            for (size_t i = 0; i < list.size(); ++i) plan(list[i], file, out.children[i]);
        }
        --depth_;
    }

private:
    void planNested(const json& ref, Object& out) {
        if (!ref.is_string()) throw GiveUp{};
        const std::string path = ref.get<std::string>();
        if (std::find(chain_.begin(), chain_.end(), path) != chain_.end()) throw GiveUp{};
        auto tpl = Template::loadResource(path);  // a malformed one throws: the JSON builder reports it
        if (!tpl) throw GiveUp{};
        out.nested = std::make_unique<Object>();
        out.nestedFile = path;
        out.nestedTemplate = tpl;
        chain_.push_back(path);
        plan(tpl->data(), path, *out.nested);
        chain_.pop_back();
    }

    static Vec3 vec3(const json& j, LoadContext& scratch, Vec3 fallback) {
        Vec3 v = fallback;
        readField(j, v, scratch);
        if (j.is_array() && j.size() == 2) v.z = fallback.z;
        return v;
    }

    static Flag flag(const json& j, LoadContext& scratch) {
        bool on = false;
        readField(j, on, scratch);
        return on ? Flag::kOn : Flag::kOff;
    }

    // The same conversions as the JSON builder's, once; a value it would refuse gives up.
    static void planNodeFields(const json& desc, LoadContext& scratch, bool nested, Object& out) {
        auto value = [&](const char* key) -> const json* {
            auto it = desc.find(key);
            return it == desc.end() ? nullptr : &*it;
        };
        if (const json* j = value("name")) {
            std::string text;
            readField(*j, text, scratch);
            // A fresh object is made with this very name; a nested template's copy is renamed.
            if (nested) out.renames = true, out.name = std::move(text);
        }
        if (const json* j = value("tag")) readField(*j, out.tag, scratch), out.hasTag = true;
        if (const json* j = value("layer")) readLayer(*j, scratch), out.layer = j;
        if (const json* j = value("position")) {
            out.position = vec3(*j, scratch, {});
            out.hasPosition = true;
            out.positionKeepsZ = j->is_array() && j->size() == 2;
        }
        if (const json* j = value("rotation")) {
            if (j->is_number()) {
                float degrees = 0;
                readField(*j, degrees, scratch);
                out.rotation = {0, 0, degrees};
            } else {
                out.rotation = vec3(*j, scratch, {});
            }
            out.hasRotation = true;
        }
        if (const json* j = value("scale")) out.scale = vec3(*j, scratch, {1, 1, 1}), out.hasScale = true;
        if (const json* j = value("static")) out.isStatic = flag(*j, scratch);
        if (const json* j = value("dontDestroyOnLoad")) out.dontDestroyOnLoad = flag(*j, scratch);
        if (const json* j = value("active")) out.active = flag(*j, scratch);
    }

    void planComponent(const json& desc, LoadContext& scratch, Object::ComponentStep& out) {
        if (!desc.is_object() || !desc.contains("type") || !desc["type"].is_string()) throw GiveUp{};
        out.type = ComponentRegistry::find(desc["type"].get<std::string>());
        if (!out.type) throw GiveUp{};
        ++plan_.components_;
        for (auto& [key, value] : desc.items()) {
            if (key == "type") continue;
            Object::Field& field = out.fields.emplace_back();
            field.key = key;
            field.value = &value;
            if (key == "enabled") {
                readField(value, field.enabled, scratch);
                continue;
            }
            field.reader = out.type->field(key);
            if (!field.reader) throw GiveUp{};
        }
    }

    TemplatePlan& plan_;
    std::vector<std::string> chain_;  // the templates being planned, outermost first
    int depth_ = 0;
};

std::unique_ptr<TemplatePlan> TemplatePlan::make(const json& object, const std::string& file) {
    auto plan = std::make_unique<TemplatePlan>();
    plan->registryVersion_ = ComponentRegistry::version();
    plan->root_ = std::make_unique<Object>();
    try {
        Planner(*plan).plan(object, file, *plan->root_);
    } catch (...) {
        return nullptr;  // whatever it is, the JSON builder meets it again and says what it is
    }
    // Loading a nested template may have defined types (it cannot today): found ones may be stale.
    if (!plan->current()) return nullptr;
    return plan;
}

// Makes one copy from a plan, step for step as the JSON builder does.
class TemplatePlan::Builder {
public:
    Builder(Scene& scene, std::vector<Component*>& created) : scene_(scene), created_(created) {}

    Node* build(const Object& o, Node* parent, LoadContext& ctx) {
        Node* node = nullptr;
        if (o.nested) {
            node = buildNested(o, parent);
        } else {
            node = scene_.createNode(o.name, parent);
            node->reserve(o.components.size(), o.children.size());
        }
        if (!parent) ctx.roots.push_back(node);
        made_.push_back(node);
        applyNodeFields(*node, o, ctx);
        for (const Object::ComponentStep& step : o.components) applyComponent(*node, step, ctx, o.nested != nullptr);
        for (const Object& child : o.children) build(child, node, ctx);
        return node;
    }

    /// A build that failed part-way leaves nothing behind: what it made goes, never woken.
    void discard() {
        for (Node* node : made_) scene_.destroy(node);
        made_.clear();
    }

    std::vector<Node*> made_;  // every object built so far, parents first

private:
    Node* buildNested(const Object& o, Node* parent) {
        // The nested copy resolves its own references against its own root.
        LoadContext inner(o.nestedFile);
        Node* node = build(*o.nested, parent, inner);
        if (parent) inner.roots.push_back(node);  // under a parent it is still its own paths' root
        inner.runDeferred();
        return node;
    }

    static void applyNodeFields(Node& node, const Object& o, LoadContext& ctx) {
        if (o.renames) node.setName(o.name);
        if (o.hasTag) node.setTag(o.tag);
        if (o.layer) {
            FieldScope scope(ctx, "'", node.name(), "' ", "layer");
            node.setLayer(readLayer(*o.layer, ctx));
        }
        if (o.hasPosition)
            node.setLocalPosition(o.positionKeepsZ ? Vec3{o.position.x, o.position.y, node.localPosition().z}
                                                   : o.position);
        if (o.hasRotation) node.setLocalEulerAngles(o.rotation);
        if (o.hasScale) node.setLocalScale(o.scale);
        if (o.isStatic != Flag::kUnset) node.isStatic = o.isStatic == Flag::kOn;
        if (o.dontDestroyOnLoad != Flag::kUnset) node.dontDestroyOnLoad = o.dontDestroyOnLoad == Flag::kOn;
        if (o.active != Flag::kUnset) node.setActive(o.active == Flag::kOn);
    }

    void applyComponent(Node& node, const Object::ComponentStep& step, LoadContext& ctx, bool mayOverride) {
        const std::string& typeName = step.type->name;
        Component* component = componentToFill(node, *step.type, mayOverride, created_);
        for (const Object::Field& field : step.fields) {
            if (!field.reader) {
                component->setEnabled(field.enabled);
                continue;
            }
            FieldScope scope(ctx, typeName, ".", field.key, " on '", node.name(), "'");
            readComponentField(*field.reader, *component, *field.value, ctx);
        }
    }

    Scene& scene_;
    std::vector<Component*>& created_;
};

Node* TemplatePlan::build(Scene& scene, Node* parent, const std::string& file, const Vec3* position) const {
    LoadContext ctx(file);
    std::vector<Component*> created;
    created.reserve(components_);
    Builder builder(scene, created);
    builder.made_.reserve(objects_);
    return buildWholeThenWake(
        builder, [&] { return builder.build(*root_, parent, ctx); }, parent, ctx, created, position);
}

}  // namespace engine
