// The scene side of a map: reading it from a text resource, forcing its texture, the layer
// objects and placing the map in the view. Kept apart from the reader so that the reader's tools
// and fuzzer need none of the scene code.
#include "map/TMXMap.h"

#include "core/Utils.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/data/SceneLoader.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "engine/resources/ContentRoot.h"

void TMXMap::SetLevelResource(const std::string& path) {
    const std::shared_ptr<engine::TextAsset> asset = engine::TextAsset::loadResource(path);
    if (!asset) throw MapError(path, "no such map (looked for " + (engine::contentRoot() / path).string() + ".tmx)");
    levelResource = path;
    levelFile = asset->file;  // the error and the image look-up name the file read
    levelText = asset->text;
    if (levelText.empty()) throw MapError(asset->file, "the file is empty, not a Tiled map");
}

void TMXMap::SetTextureForce(std::shared_ptr<engine::Texture> texture) {
    _forcedTexture = std::move(texture);
    if (!_forcedTexture) {
        textureForce.reset();
        return;
    }
    textureForce = TMXTexture{_forcedTexture->path(), _forcedTexture->width(), _forcedTexture->height()};
}

engine::Node* TMXMap::BuildLayerObject(TMXLayer& layer) {
    engine::Node* object = node().scene()->createNode(layer.name, &node());
    object->setLocalScale({1, 1, 1});
    // A layer's offset moves it as in Tiled (pixels, y downwards).
    const float scale = Scale();
    object->setLocalPosition({layer.look.offsetX / scale, -layer.look.offsetY / scale, layer.z});
    object->isStatic = true;
    // The image is loaded once per map, at its first layer.
    if (!tileSet.texture && !tileSet.IsCollection()) tileSet.texture = tileSet.Texture();
    auto* renderer = object->addComponent<engine::MeshRenderer>();
    renderer->mesh = layer.mesh;
    // A material per layer: each layer draws in one call and can be tinted on its own.
    renderer->material = engine::Material::create(tileSet.texture);
    renderer->material->color = layer.look.MaterialColor();
    // A hidden layer is built (level code may still show it) but not drawn.
    if (!layer.look.visible) renderer->setEnabled(false);
    // A layer of an image collection's pictures: a child a picture, each with its own texture.
    for (const TMXLayer::Pictures& p : layer.pictures) {
        const TMXTileSet::TileImage& image = tileSet.images[static_cast<std::size_t>(p.image)];
        engine::Node* child = node().scene()->createNode(layer.name + "/" + std::to_string(image.id), object);
        child->isStatic = true;
        auto* pictures = child->addComponent<engine::MeshRenderer>();
        pictures->mesh = p.mesh;
        pictures->material = engine::Material::create(engine::Texture::loadResource(image.image.source));
        pictures->material->color = layer.look.MaterialColor();
        if (!layer.look.visible) pictures->setEnabled(false);
    }
    if (!layer.animations.empty()) {
        auto* animator = object->addComponent<TMXTileAnimator>();
        animator->mesh = layer.mesh;
        animator->animations = layer.animations;
    }
    layer.object = engine::Ref<engine::Node>(object);
    return object;
}

void TMXMap::UpdatePosition() {
    log(std::to_string(MapWidth()) + " " + std::to_string(MapHeight()));
    if (!nodePtr()) return;  // a map read as data has no place to take
    float s = tileScale;
    if (node().parent()) s *= node().parent()->localScale().x;
    const engine::Vec2 view = game::Utils::ScreenSize();
    const engine::Vec3 at = node().localPosition();
    node().setLocalPosition({-view.x / s, -view.y / s, at.z});
}

std::vector<engine::Node*> TMXMap::LayerObjects() const {
    std::vector<engine::Node*> objects;
    for (const TMXLayer& layer : listLayer)
        if (engine::Node* object = layer.object.get()) objects.push_back(object);
    return objects;
}
