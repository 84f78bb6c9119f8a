#pragma once
// Builds scenes and templates from their JSON descriptions (the format is in docs/data-format.md).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/math/Vec.h"

namespace engine {

class Component;
class Node;
class Scene;
class TemplatePlan;

class SceneLoader {
public:
    /// Reads a scene file and builds its objects into the scene; throws DataError naming the file.
    static void loadScene(Scene& scene, const std::string& file);
    static void buildScene(Scene& scene, const nlohmann::json& doc, const std::string& file);
    /// Like loadScene, but nothing wakes: returns the new components, for Scene::wakeComponents
    /// once the scene is the one running. Until then none of its code has run, so a scene that
    /// fails here can be thrown away without a trace.
    static std::vector<Component*> loadSceneAsleep(Scene& scene, const std::string& file);
    static std::vector<Component*> buildSceneAsleep(Scene& scene, const nlohmann::json& doc, const std::string& file);
    /// Builds one object tree under parent (a root when null) and wakes its components before
    /// returning; references inside the tree point into this copy.
    /// A given world position is set before anything wakes, so awake already sees it.
    static Node* buildObject(Scene& scene, const nlohmann::json& object, Node* parent, const std::string& file,
                             const Vec3* position = nullptr);
};

/// A template: an object tree kept as data, instantiated as often as wanted.
class Template {
public:
    /// The template at content/PATH.json (cached); nullptr when there is none; DataError when malformed.
    static std::shared_ptr<Template> loadResource(const std::string& path);
    static std::shared_ptr<Template> fromJson(const nlohmann::json& object, const std::string& name);
    /// A new copy in the active scene, under parent (a root when null); its components are awake.
    Node* instantiate(Node* parent = nullptr) const;
    Node* instantiate(Vec3 position, Node* parent = nullptr) const;
    /// A copy built straight from the JSON, as a copy was before templates kept a plan (tests
    /// compare the two).
    Node* instantiateFromJson(Node* parent = nullptr) const;
    /// Whether copies are made from a plan (made by the first copy; false for a template the JSON
    /// builder has to report on).
    bool hasPlan() const { return plan() != nullptr; }
    const std::string& path() const { return path_; }
    const nlohmann::json& data() const { return *data_; }

private:
    // The plan copies are made from, made at the first copy; null while the template has to be
    // built from its JSON (see TemplatePlan.h).
    const TemplatePlan* plan() const;
    Node* build(Node* parent, const Vec3* position) const;
    std::string path_;
    std::shared_ptr<const nlohmann::json> data_;
    mutable std::shared_ptr<const TemplatePlan> plan_;
    mutable uint64_t plannedAt_ = ~uint64_t{0};  // the registry's version when the plan was made (none yet)
};

/// A text resource (maps, settings): content/PATH with or without an extension.
struct TextAsset {
    std::string path;
    std::string file;  ///< the file read, so callers can name it and look beside it
    std::string text;
    static std::shared_ptr<TextAsset> loadResource(const std::string& path);
};

}  // namespace engine
