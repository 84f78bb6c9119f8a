#include "engine/data/SceneLoader.h"

#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/Scene.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/DataError.h"
#include "engine/physics/Layers.h"
#include "engine/resources/ContentRoot.h"

namespace engine {
namespace {
using json = nlohmann::json;

json readJsonFile(const std::string& file) {
    std::ifstream in(file);
    if (!in) throw DataError(file, "cannot be read");
    try {
        return json::parse(in);
    } catch (const json::exception& e) {
        throw DataError(file, std::string("malformed JSON: ") + e.what());
    }
}

Vec3 vec3(const json& j, LoadContext& ctx, Vec3 fallback) {
    Vec3 v = fallback;
    readField(j, v, ctx);
    if (j.is_array() && j.size() == 2) v.z = fallback.z;
    return v;
}

class TreeBuilder {
public:
    TreeBuilder(Scene& scene, std::vector<Component*>& created) : scene_(scene), created_(created) {}

    Node* build(const json& desc, Node* parent, LoadContext& ctx) {
        if (!desc.is_object()) ctx.fail("an object description must be a JSON object, got " + desc.dump());
        Node* node = nullptr;
        if (desc.contains("template")) {
            node = buildNested(desc, parent, ctx);
        } else {
            node = scene_.createNode(desc.value("name", std::string("Object")), parent);
        }
        if (!parent) ctx.roots.push_back(node);
        made_.push_back(node);
        applyNodeFields(*node, desc, ctx);
        if (desc.contains("components")) {
            const json& list = desc["components"];
            if (!list.is_array()) ctx.fail("'components' of '" + node->name() + "' must be a list");
            for (const json& c : list) applyComponent(*node, c, ctx, desc.contains("template"));
        }
        if (desc.contains("children")) {
            const json& list = desc["children"];
            if (!list.is_array()) ctx.fail("'children' of '" + node->name() + "' must be a list");
            for (const json& child : list) build(child, node, ctx);
        }
        return node;
    }

private:
    Node* buildNested(const json& desc, Node* parent, LoadContext& ctx) {
        const std::string path = desc["template"].get<std::string>();
        auto tpl = Template::loadResource(path);
        if (!tpl) ctx.fail("missing template '" + path + "'");
        // The nested copy resolves its own references against its own root.
        LoadContext inner(path);
        Node* node = build(tpl->data(), parent, inner);
        if (parent) inner.roots.push_back(node);  // under a parent it is still its own paths' root
        inner.runDeferred();
        return node;
    }

    void applyNodeFields(Node& node, const json& desc, LoadContext& ctx) {
        if (desc.contains("name")) node.setName(desc["name"].get<std::string>());
        if (desc.contains("tag")) node.setTag(desc["tag"].get<std::string>());
        if (desc.contains("layer")) {
            const json& l = desc["layer"];
            int layer = l.is_number() ? l.get<int>() : Layers::nameToLayer(l.get<std::string>());
            if (layer < 0) ctx.fail("unknown layer " + l.dump() + " on '" + node.name() + "'");
            node.setLayer(layer);
        }
        if (desc.contains("position")) node.setLocalPosition(vec3(desc["position"], ctx, node.localPosition()));
        if (desc.contains("rotation")) {
            const json& r = desc["rotation"];
            if (r.is_number()) node.setLocalEulerAngles({0, 0, r.get<float>()});
            else node.setLocalEulerAngles(vec3(r, ctx, {}));
        }
        if (desc.contains("scale")) node.setLocalScale(vec3(desc["scale"], ctx, {1, 1, 1}));
        if (desc.contains("static")) node.isStatic = desc["static"].get<bool>();
        if (desc.contains("dontDestroyOnLoad")) node.dontDestroyOnLoad = desc["dontDestroyOnLoad"].get<bool>();
        if (desc.contains("active")) node.setActive(desc["active"].get<bool>());
    }

    void applyComponent(Node& node, const json& desc, LoadContext& ctx, bool mayOverride) {
        if (!desc.is_object() || !desc.contains("type") || !desc["type"].is_string())
            ctx.fail("a component of '" + node.name() + "' needs a \"type\"");
        const std::string typeName = desc["type"].get<std::string>();
        const ComponentType* type = ComponentRegistry::find(typeName);
        if (!type) ctx.fail("unknown component type '" + typeName + "' on '" + node.name() + "'");
        Component* component = nullptr;
        if (mayOverride)
            for (auto& existing : node.components())
                if (typeName == existing->typeName()) { component = existing.get(); break; }
        if (!component) {
            component = node.attach(type->create(), false);
            created_.push_back(component);
        }
        for (auto& [key, value] : desc.items()) {
            if (key == "type") continue;
            if (key == "enabled") {
                component->setEnabled(value.get<bool>());
                continue;
            }
            const FieldReader* reader = type->field(key);
            if (!reader) ctx.fail("component " + typeName + " on '" + node.name() + "' has no field '" + key + "'");
            try {
                (*reader)(*component, value, ctx);
            } catch (const DataError& e) {
                // The field's own file says only what is wrong with the value: add which field.
                ctx.fail(typeName + "." + key + " on '" + node.name() + "': " + (e.file() == ctx.file() ? e.detail() : e.what()));
            } catch (const std::exception& e) {
                ctx.fail(typeName + "." + key + " on '" + node.name() + "': " + e.what());
            }
        }
    }

public:
    /// A build that failed part-way leaves nothing behind: what it made goes, never woken.
    void discard() {
        for (Node* node : made_) scene_.destroy(node);
        made_.clear();
    }

private:
    Scene& scene_;
    std::vector<Component*>& created_;
    std::vector<Node*> made_;  // every object built so far, parents first
};

std::map<std::string, std::shared_ptr<Template>>& templateCache() {
    static std::map<std::string, std::shared_ptr<Template>> cache;
    return cache;
}
}  // namespace

void SceneLoader::loadScene(Scene& scene, const std::string& file) { buildScene(scene, readJsonFile(file), file); }

void SceneLoader::buildScene(Scene& scene, const json& doc, const std::string& file) {
    LoadContext ctx(file);
    if (!doc.is_object() || !doc.contains("objects") || !doc["objects"].is_array())
        ctx.fail("a scene needs an \"objects\" list");
    std::vector<Component*> created;
    TreeBuilder builder(scene, created);
    try {
        for (const json& object : doc["objects"]) builder.build(object, nullptr, ctx);
        ctx.runDeferred();
    } catch (const json::exception& e) {
        ctx.fail(e.what());
    }
    Scene::wakeComponents(created);
}

Node* SceneLoader::buildObject(Scene& scene, const json& object, Node* parent, const std::string& file,
                               const Vec3* position) {
    LoadContext ctx(file);
    std::vector<Component*> created;
    TreeBuilder builder(scene, created);
    Node* root = nullptr;
    try {
        root = builder.build(object, parent, ctx);
        if (parent) ctx.roots.push_back(root);
        ctx.runDeferred();
    } catch (const json::exception& e) {
        builder.discard();
        ctx.fail(e.what());
    } catch (...) {
        builder.discard();
        throw;
    }
    if (position && root) root->setPosition(*position);
    Scene::wakeComponents(created);
    return root;
}

std::shared_ptr<Template> Template::loadResource(const std::string& path) {
    auto& cache = templateCache();
    if (auto it = cache.find(path); it != cache.end()) return it->second;
    auto file = findContentFile(path, {".json"});
    if (file.empty()) return nullptr;
    auto tpl = fromJson(readJsonFile(file.string()), path);
    cache[path] = tpl;
    return tpl;
}

std::shared_ptr<Template> Template::fromJson(const json& object, const std::string& name) {
    if (!object.is_object()) throw DataError(name, "a template must be one object description");
    auto tpl = std::make_shared<Template>();
    tpl->path_ = name;
    tpl->data_ = std::make_shared<const json>(object);
    return tpl;
}

Node* Template::instantiate(Node* parent) const {
    Scene* scene = parent ? parent->scene() : Scene::active();
    if (!scene) throw DataError(path_, "no scene to instantiate into");
    return SceneLoader::buildObject(*scene, *data_, parent, path_);
}

Node* Template::instantiate(Vec3 position, Node* parent) const {
    Scene* scene = parent ? parent->scene() : Scene::active();
    if (!scene) throw DataError(path_, "no scene to instantiate into");
    return SceneLoader::buildObject(*scene, *data_, parent, path_, &position);
}

std::shared_ptr<TextAsset> TextAsset::loadResource(const std::string& path) {
    auto file = findContentFile(path, {"", ".txt", ".tmx", ".json", ".xml", ".tsx"});
    if (file.empty()) return nullptr;
    std::ifstream in(file, std::ios::binary);
    if (!in) return nullptr;
    std::ostringstream text;
    text << in.rdbuf();
    auto asset = std::make_shared<TextAsset>();
    asset->path = path;
    asset->file = file.string();
    asset->text = text.str();
    return asset;
}

}  // namespace engine
