#include "scenery/BGParallax.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/core/Node.h"
#include "engine/render/Camera.h"
#include "map/TMXMap.h"

namespace game {

void BGParallax::start() {
    engine::Camera* camera = engine::Camera::main();
    if (!camera) {
        setEnabled(false);
        throw std::runtime_error("BGParallax on '" + node().name() + "' finds no camera to follow");
    }
    mainCamera = &camera->node();
    InitValue();
}

engine::Vec3 BGParallax::CameraPosition() const { return mainCamera ? mainCamera->position() : engine::Vec3{}; }

void BGParallax::InitValue() {
    lastCameraPosition = CameraPosition();
    listTranform.clear();
    for (const auto& child : node().children())
        if (!child->isDestroyed()) listTranform.push_back(child.get());
    SortItems();
    // A broken band is reported once here rather than by every frame step after it.
    if (listTranform.size() < 3) {
        setEnabled(false);
        throw std::out_of_range("BGParallax on '" + node().name() + "' needs three strips, it has " +
                                std::to_string(listTranform.size()));
    }
    const TMXMap* map = listTranform[0]->getComponent<TMXMap>();
    if (!map) {
        setEnabled(false);
        throw std::runtime_error("BGParallax on '" + node().name() + "': its strip '" + listTranform[0]->name() +
                                 "' has no TMXMap");
    }
    itemSize = static_cast<float>(map->MapWidth()) / map->Scale();
}

void BGParallax::SortItems() {
    std::stable_sort(listTranform.begin(), listTranform.end(),
                     [](const engine::Node* a, const engine::Node* b) { return a->position().x < b->position().x; });
}

void BGParallax::UpdatePosition(int index, engine::Vec3 distance) {
    listTranform.at(static_cast<std::size_t>(index))->translate(distance);
}

void BGParallax::KeepSpacing() {
    // Each strip's move rounds differently at its own x, and over minutes of scrolling the
    // differences open hairline seams; a strip within a hair of its place is put back on it.
    const float hair = 1e-3f * itemSize;
    for (std::size_t i = 1; i < 3; ++i) {
        engine::Node* strip = listTranform.at(i);
        const engine::Vec3 at = strip->localPosition();
        const float place = listTranform[i - 1]->localPosition().x + itemSize;
        if (at.x != place && std::fabs(at.x - place) < hair) strip->setLocalPosition({place, at.y, at.z});
    }
}

void BGParallax::update() {
    const engine::Vec3 camera = CameraPosition();
    const engine::Vec3 distance = (camera - lastCameraPosition) * percent;
    // Only horizontal camera movement carries the band.
    for (int i = 0; i < 3; ++i) UpdatePosition(i, {distance.x, 0, 0});
    KeepSpacing();
    lastCameraPosition = camera;

    engine::Node* first = listTranform.at(0);
    if (first->position().x < camera.x - itemSize) {
        first->setLocalPosition(listTranform.back()->localPosition() + engine::Vec3{itemSize, 0, 0});
        listTranform.erase(listTranform.begin());
        listTranform.push_back(first);
    }
    engine::Node* last = listTranform.at(2);
    if (last->position().x > camera.x + itemSize) {
        last->setLocalPosition(listTranform.at(0)->localPosition() - engine::Vec3{itemSize, 0, 0});
        listTranform.erase(listTranform.begin() + 2);
        listTranform.insert(listTranform.begin(), last);
    }
}

}  // namespace game
