/*
 * Ties each tank and hazard class to the name and fields that scene data uses for it. The strings
 * are the keys the data is matched by, so renaming one here means changing the scenes as well,
 * while a C++ member can be renamed freely if its string stays.
 */
#include "enemies/TankHazardRegistry.h"

#include "engine/anim/Animator.h"
#include "engine/data/ComponentRegistry.h"
#include "enemies/EnemyFields.h"
#include "enemies/Bomb.h"
#include "enemies/BombHole.h"
#include "enemies/FireHorizontal.h"
#include "enemies/FlyingRock.h"
#include "enemies/Stone.h"
#include "enemies/StoneHoleManager.h"
#include "enemies/Tank_1.h"
#include "enemies/Tank_2.h"
#include "enemies/Tank_3.h"

namespace game {

void registerTankAndHazardComponents() {
    // Makes repeated calls harmless: the second and later ones return before defining anything
    // twice.
    static bool done = false;
    if (done) return;
    done = true;
    // The guns live in the tank base, so their member type is spelled out for field().
    defineEnemy<Tank_1>("Tank_1")
        .field("door1", &Tank_1::door1)
        .field<engine::Animator*>("gunAnimator", &Tank_1::gunAnimator);
    // gun is declared in Tank, so &Tank_2::gun is a pointer to a member of Tank, not of Tank_2.
    defineEnemy<Tank_2>("Tank_2").field<engine::Node*>("gun", &Tank_2::gun);
    defineEnemy<Tank_3>("Tank_3").field<engine::Node*>("gun", &Tank_3::gun);
    defineEnemy<Stone>("Stone")
        .field("sourceTF", &Stone::sourceTF)
        .field("startY", &Stone::startY)
        .field("shadow", &Stone::shadow);
    defineEnemy<Bomb>("Bomb");
    defineEnemy<BombHole>("BombHole");
    defineEnemy<FireHorizontal>("FireHorizontal")
        .field("xMoves", &FireHorizontal::xMoves)
        .field("moveSpeed", &FireHorizontal::moveSpeed);
    // Uses defineComponent because StoneHoleManager derives from BaseBehaviour and is not an
    // Enemy.
    engine::defineComponent<StoneHoleManager>("StoneHoleManager").field("stonePrefab", &StoneHoleManager::stonePrefab);
    engine::defineComponent<FlyingRock>("FlyingRock")
        .field("xMoves", &FlyingRock::xMoves)
        .field("moveSpeed", &FlyingRock::moveSpeed);
}

}  // namespace game
