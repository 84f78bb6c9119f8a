/*
 * Builds nodes and components from JSON descriptions and loads the templates and text resources
 * such content names. A scene or object description goes through one recursive builder, which
 * makes each node, applies its own fields, then fills its components and builds its children.
 * References wait in the LoadContext until the tree stands and are then resolved by runDeferred;
 * components stay asleep until that has succeeded. A template copy takes the same route unless its
 * plan can make it, and both routes must give the same result.
 */
#include "engine/data/SceneLoader.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/Scene.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/DataError.h"
#include "engine/data/JsonText.h"
#include "engine/data/TemplatePlan.h"
#include "engine/data/WholeBuild.h"
#include "engine/resources/ContentRoot.h"
#include "engine/util/RegularFile.h"

namespace engine {
namespace {
using json = nlohmann::json;

Vec3 vec3(const json& j, LoadContext& ctx, Vec3 fallback) {
    Vec3 v = fallback;
    readField(j, v, ctx);
    // A two-number list sets x and y and leaves z at the fallback. Position [3, 4] on a nested
    // copy standing at z 5 gives (3, 4, 5), while scale [2, 2] gives (2, 2, 1).
    if (j.is_array() && j.size() == 2) v.z = fallback.z;
    return v;
}

// Holds the state of one load across the recursion, so a scene uses a single builder for its whole
// object list. After a failure depth_ and chain_ are left as they were, so a builder that threw
// must not build again.
class TreeBuilder {
public:
    TreeBuilder(Scene& scene, std::vector<Component*>& created) : scene_(scene), created_(created) {}

    Node* build(const json& desc, Node* parent, LoadContext& ctx) {
        if (!desc.is_object()) ctx.fail("an object description must be a JSON object, got " + excerpt(desc));
        // Counts open build calls, including those inside nested templates: the 100th level passes
        // and the 101st fails. An object made from a template takes two levels, its own and the
        // template root's.
        if (++depth_ > kMaxObjectDepth)
            ctx.fail("objects nested deeper than " + std::to_string(kMaxObjectDepth) + " levels");
        // Checked before anything is made for this object, so a misspelt key is an error rather
        // than silently ignored. The key "comment" passes, but nothing here reads it.
        for (auto& [key, value] : desc.items())
            if (!isObjectKey(key)) ctx.fail("unknown key \"" + key + "\" on object '" + objectNameOf(desc) + "'");
        Node* node = nullptr;
        if (desc.contains("template")) {
            // The template's whole tree is built first; the rest of this description is then laid
            // over its root. Children listed here are added to those the template brought.
            node = buildNested(desc, parent, ctx);
        } else {
            node = scene_.createNode(objectNameOf(desc), parent);
        }
        if (!parent) ctx.roots.push_back(node);
        made_.push_back(node);
        applyNodeFields(*node, desc, ctx);
        if (desc.contains("components")) {
            const json& list = desc["components"];
            if (!list.is_array()) ctx.fail("'components' of '" + node->name() + "' must be a list");
            // With a template, an entry refills the first component of its type on the copy.
            // Without one, two entries of the same type make two components.
            for (const json& c : list) applyComponent(*node, c, ctx, desc.contains("template"));
        }
        if (desc.contains("children")) {
            const json& list = desc["children"];
            if (!list.is_array()) ctx.fail("'children' of '" + node->name() + "' must be a list");
            for (const json& child : list) build(child, node, ctx);
        }
        --depth_;
        return node;
    }

private:
    Node* buildNested(const json& desc, Node* parent, LoadContext& ctx) {
        const json& ref = desc["template"];
        if (!ref.is_string()) ctx.fail("\"template\" must be a template's path, got " + excerpt(ref));
        const std::string path = ref.get<std::string>();
        // The message starts at the first repeat: with X, A, B being built, a reference to A
        // reports A -> B -> A. The template that buildObject was called for is not on the chain,
        // so a reference back to it is caught one round later.
        if (std::find(chain_.begin(), chain_.end(), path) != chain_.end()) {
            std::string cycle;
            for (auto it = std::find(chain_.begin(), chain_.end(), path); it != chain_.end(); ++it)
                cycle += *it + " -> ";
            ctx.fail("template cycle: " + cycle + path);
        }
        auto tpl = Template::loadResource(path);
        if (!tpl) ctx.fail("missing template '" + path + "'");
        // The nested copy resolves its own references against its own root.
        LoadContext inner(path);
        chain_.push_back(path);
        // With a null parent this call adds the node to inner.roots itself, which is why the push
        // below depends on parent.
        Node* node = build(tpl->data(), parent, inner);
        chain_.pop_back();
        if (parent) inner.roots.push_back(node);  // under a parent it is still its own paths' root
        // Runs before the caller applies its overrides, so the template's references resolve while
        // the copy still has its own names and children.
        inner.runDeferred();
        return node;
    }

    // Each key is read in a scope naming the object and the key, so an error says which.
    void applyNodeFields(Node& node, const json& desc, LoadContext& ctx) {
        // An absent key leaves the node as it is, which keeps a nested template's values. The
        // order of the calls below decides the order of application, not the file; name comes
        // first, so later errors use the new name.
        auto read = [&](const char* key, auto&& apply) {
            if (!desc.contains(key)) return;
            FieldScope scope(ctx, "'", node.name(), "' ", key);
            apply(desc[key]);
        };
        std::string text;
        bool flag = false;
        float degrees = 0;
        read("name", [&](const json& j) { readField(j, text, ctx), node.setName(text); });
        read("tag", [&](const json& j) { readField(j, text, ctx), node.setTag(text); });
        read("layer", [&](const json& l) { node.setLayer(readLayer(l, ctx)); });
        read("position", [&](const json& j) { node.setLocalPosition(vec3(j, ctx, node.localPosition())); });
        // A plain number turns about z: 90 becomes (0, 0, 90). A list starts from zero, not from
        // the node's present rotation.
        read("rotation", [&](const json& r) {
            if (!r.is_number()) return node.setLocalEulerAngles(vec3(r, ctx, {}));
            readField(r, degrees, ctx);
            node.setLocalEulerAngles({0, 0, degrees});
        });
        read("scale", [&](const json& j) { node.setLocalScale(vec3(j, ctx, {1, 1, 1})); });
        read("static", [&](const json& j) { readField(j, flag, ctx), node.isStatic = flag; });
        read("dontDestroyOnLoad", [&](const json& j) { readField(j, flag, ctx), node.dontDestroyOnLoad = flag; });
        read("active", [&](const json& j) { readField(j, flag, ctx), node.setActive(flag); });
    }

    void applyComponent(Node& node, const json& desc, LoadContext& ctx, bool mayOverride) {
        if (!desc.is_object() || !desc.contains("type") || !desc["type"].is_string())
            ctx.fail("a component of '" + node.name() + "' needs a \"type\"");
        const std::string typeName = desc["type"].get<std::string>();
        const ComponentType* type = ComponentRegistry::find(typeName);
        if (!type) ctx.fail("unknown component type '" + typeName + "' on '" + node.name() + "'");
        Component* component = componentToFill(node, *type, mayOverride, created_);
        // nlohmann::json keeps object keys sorted, so fields are applied in alphabetical order
        // however the file lists them.
        for (auto& [key, value] : desc.items()) {
            if (key == "type") continue;
            FieldScope scope(ctx, typeName, ".", key, " on '", node.name(), "'");
            if (key == "enabled") {
                bool enabled = true;
                readField(value, enabled, ctx);
                component->setEnabled(enabled);
                continue;
            }
            const FieldReader* reader = type->field(key);
            if (!reader) {
                // The message names the component and the field itself, so the scope's label is
                // dropped first.
                ctx.clearField();
                ctx.fail("component " + typeName + " on '" + node.name() + "' has no field '" + key + "'");
            }
            readComponentField(*reader, *component, value, ctx);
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
    // Takes newly attached components only; one refilled on a nested copy was already listed when
    // the template was built.
    std::vector<Component*>& created_;
    std::vector<Node*> made_;         // every object built so far, parents first
    std::vector<std::string> chain_;  // the templates being built, outermost first
    int depth_ = 0;
};

// Keyed by the path as requested, not by the file found. Entries are not removed here, so a loaded
// template is not read from disk again.
std::map<std::string, std::shared_ptr<Template>>& templateCache() {
    static std::map<std::string, std::shared_ptr<Template>> cache;
    return cache;
}
}  // namespace

void SceneLoader::loadScene(Scene& scene, const std::string& file) { buildScene(scene, readContentJson(file), file); }

void SceneLoader::buildScene(Scene& scene, const json& doc, const std::string& file) {
    Scene::wakeComponents(buildSceneAsleep(scene, doc, file));
}

std::vector<Component*> SceneLoader::loadSceneAsleep(Scene& scene, const std::string& file) {
    return buildSceneAsleep(scene, readContentJson(file), file);
}

std::vector<Component*> SceneLoader::buildSceneAsleep(Scene& scene, const json& doc, const std::string& file) {
    LoadContext ctx(file);
    if (!doc.is_object() || !doc.contains("objects") || !doc["objects"].is_array())
        ctx.fail("a scene needs an \"objects\" list");
    std::vector<Component*> created;
    TreeBuilder builder(scene, created);
    try {
        // All top-level objects share one context and deferred work runs after the last, so an
        // object can refer to one listed later.
        for (const json& object : doc["objects"]) builder.build(object, nullptr, ctx);
        ctx.runDeferred();
    } catch (const json::exception& e) {
        // Turns a JSON library error into one that names the scene file; other exceptions pass
        // through unchanged.
        ctx.fail(e.what());
    }
    return created;
}

Node* SceneLoader::buildObject(Scene& scene, const json& object, Node* parent, const std::string& file,
                               const Vec3* position) {
    LoadContext ctx(file);
    std::vector<Component*> created;
    TreeBuilder builder(scene, created);
    return buildWholeThenWake(
        builder, [&] { return builder.build(object, parent, ctx); }, parent, ctx, created, position);
}

std::shared_ptr<Template> Template::loadResource(const std::string& path) {
    auto& cache = templateCache();
    if (auto it = cache.find(path); it != cache.end()) return it->second;
    auto file = findContentFile(path, {".json"});
    // Neither a missing file nor one that fails to parse is cached, so the next request looks
    // again.
    if (file.empty()) return nullptr;
    auto tpl = fromJson(readContentJson(file.string()), path);
    cache[path] = tpl;
    return tpl;
}

std::shared_ptr<Template> Template::fromJson(const json& object, const std::string& name) {
    if (!object.is_object()) throw DataError(name, "a template must be one object description");
    auto tpl = std::make_shared<Template>();
    tpl->path_ = name;
    // The template keeps its own constant copy because a TemplatePlan stores pointers to values
    // inside it.
    tpl->data_ = std::make_shared<const json>(object);
    return tpl;
}

const TemplatePlan* Template::plan() const {
    // The initial plannedAt_ forces planning on first use. A null result is remembered too, so a
    // template that cannot be planned is not tried again until the registry's version changes. The
    // returned pointer holds only until the next replanning.
    if (plannedAt_ != ComponentRegistry::version()) {
        plan_ = TemplatePlan::make(*data_, path_);
        plannedAt_ = ComponentRegistry::version();
    }
    return plan_.get();
}

Node* Template::build(Node* parent, const Vec3* position) const {
    Scene* scene = parent ? parent->scene() : Scene::active();
    if (!scene) throw DataError(path_, "no scene to instantiate into");
    // No plan means the JSON builder must do the work, and it reports whatever the planner gave up
    // on.
    if (const TemplatePlan* steps = plan()) return steps->build(*scene, parent, path_, position);
    return SceneLoader::buildObject(*scene, *data_, parent, path_, position);
}

Node* Template::instantiate(Node* parent) const { return build(parent, nullptr); }

Node* Template::instantiate(Vec3 position, Node* parent) const { return build(parent, &position); }

// Uses no plan at any level, since nested templates are built from their JSON as well.
Node* Template::instantiateFromJson(Node* parent) const {
    Scene* scene = parent ? parent->scene() : Scene::active();
    if (!scene) throw DataError(path_, "no scene to instantiate into");
    return SceneLoader::buildObject(*scene, *data_, parent, path_);
}

std::shared_ptr<TextAsset> TextAsset::loadResource(const std::string& path) {
    auto file = findContentFile(path, {"", ".txt", ".tmx", ".json", ".xml", ".tsx"});
    if (file.empty()) return nullptr;
    std::optional<std::string> text = readRegularFile(file);
    // Callers get null both for a missing file and for one that could not be read. Nothing is
    // cached, so each call reads the file anew.
    if (!text) return nullptr;
    auto asset = std::make_shared<TextAsset>();
    asset->path = path;
    asset->file = file.string();
    asset->text = std::move(*text);
    return asset;
}

}  // namespace engine
