#include "scenery/BGParallax.h"

#include <algorithm>
#include <cmath>
#include <bit>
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
    mainCamera = engine::Ref<engine::Node>(&camera->node());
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

const BGParallax::BandPose& BGParallax::Pose() {
    const uint64_t version = node().poseVersion();
    if (version != _pose.version) {
        _pose.world = node().localToWorld();
        _pose.inverse = _pose.world.inverse();
        _pose.z = node().position().z;
        _pose.version = version;
    }
    return _pose;
}

engine::Vec3 BGParallax::StripPosition(const engine::Node& strip, const BandPose& band) const {
    // Under a parent the band's pose is a product of several, and the strip's own chain rounds
    // differently from it: the strip's world pose is asked for then.
    if (node().parent()) return strip.position();
    const engine::Vec3 local = strip.localPosition();
    const engine::Vec2 at = band.world.apply(local.xy());
    return {at.x, at.y, local.z + band.z};
}

void BGParallax::MoveStrip(engine::Node& strip, engine::Vec3 distance, const BandPose& band) {
    // What a world-space move of a child does: to the new world position, then back through the
    // parent's inverse.
    const engine::Vec3 to = StripPosition(strip, band) + distance;
    const engine::Vec2 local = band.inverse.apply(to.xy());
    strip.setLocalPosition({local.x, local.y, to.z - band.z});
}

void BGParallax::UpdatePosition(int index, engine::Vec3 distance) {
    MoveStrip(*listTranform.at(static_cast<std::size_t>(index)), distance, Pose());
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

namespace {
// Bit for bit: floats that compare equal (0 and -0) may still move a strip differently.
bool sameBits(float a, float b) { return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b); }
bool sameBits(engine::Vec3 a, engine::Vec3 b) { return sameBits(a.x, b.x) && sameBits(a.y, b.y) && sameBits(a.z, b.z); }
}  // namespace

void BGParallax::Settle(engine::Vec3 camera) {
    _settled.valid = true;
    _settled.camera = camera;
    _settled.bandVersion = node().poseVersion();
    for (std::size_t i = 0; i < 3; ++i) {
        _settled.order[i] = listTranform[i];
        _settled.strips[i] = listTranform[i]->poseVersion();
    }
    _settled.percent = percent;
    _settled.percentY = percentY;
    _settled.itemSize = itemSize;
}

bool BGParallax::Settled::Holds(const BGParallax& band, engine::Vec3 at) const {
    if (!valid || band.listTranform.size() != 3 || !sameBits(at, camera) || !sameBits(band.lastCameraPosition, at) ||
        !sameBits(band.percent, percent) || !sameBits(band.percentY, percentY) || !sameBits(band.itemSize, itemSize) ||
        band.node().poseVersion() != bandVersion)
        return false;
    for (std::size_t i = 0; i < 3; ++i)
        if (band.listTranform[i] != order[i] || order[i]->poseVersion() != strips[i]) return false;
    return true;
}

void BGParallax::update() {
    const engine::Vec3 camera = CameraPosition();
    if (_settled.Holds(*this, camera)) return;
    const bool cameraStill = sameBits(camera, lastCameraPosition);
    const bool threeStrips = listTranform.size() == 3;
    _settled.valid = false;
    // The strips as the frame finds them: over a still camera a strip can be moved a rounding
    // off its place and put back on it, which ends where it began.
    const engine::Node* order[3] = {};
    engine::Vec3 was[3];
    for (std::size_t i = 0; threeStrips && i < 3; ++i) {
        order[i] = listTranform[i];
        was[i] = listTranform[i]->localPosition();
    }
    const engine::Vec3 distance = (camera - lastCameraPosition) * percent;
    // Moving the strips leaves the band's own pose as it is: one look at it serves the frame.
    const BandPose& band = Pose();
    // Horizontal camera movement carries the band, vertical movement only as far as percentY says.
    const float rise = (camera.y - lastCameraPosition.y) * percentY;
    for (std::size_t i = 0; i < 3; ++i) MoveStrip(*listTranform.at(i), {distance.x, rise, 0}, band);
    KeepSpacing();
    lastCameraPosition = camera;

    engine::Node* first = listTranform.at(0);
    if (StripPosition(*first, band).x < camera.x - itemSize) {
        first->setLocalPosition(listTranform.back()->localPosition() + engine::Vec3{itemSize, 0, 0});
        listTranform.erase(listTranform.begin());
        listTranform.push_back(first);
    }
    engine::Node* last = listTranform.at(2);
    if (StripPosition(*last, band).x > camera.x + itemSize) {
        last->setLocalPosition(listTranform.at(0)->localPosition() - engine::Vec3{itemSize, 0, 0});
        listTranform.erase(listTranform.begin() + 2);
        listTranform.insert(listTranform.begin(), last);
    }
    if (!cameraStill || !threeStrips || listTranform.size() != 3) return;
    for (std::size_t i = 0; i < 3; ++i) {
        const engine::Vec3 now = listTranform[i]->localPosition();
        if (listTranform[i] != order[i] || !sameBits(now, was[i])) return;
    }
    Settle(camera);
}

}  // namespace game
