/*
 * Adds speed to the node's angles every frame, x and y through the local angles and z through
 * setRotation.
 */
#include "scenery/Rotate.h"

#include "engine/core/Node.h"

namespace game {

void Rotate::update() {
    engine::Vec3 e = node().localEulerAngles();
    node().setLocalEulerAngles({e.x + speed.x, e.y + speed.y, e.z});
    node().setRotation(node().rotation() + speed.z);
}

}  // namespace game
