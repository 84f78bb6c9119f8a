/*
 * Runs the ring of guns and the end of the level for one boss. start puts the boss to sleep, Begin
 * wakes it after kWakeDelay, and from then on update moves all guns on in the same frame, once
 * each reports its step complete.
 */
#include "bosses/Boss_2.h"

#include "bosses/Boss_2_Gun.h"
#include "core/GameManager.h"
#include "engine/core/Scene.h"
#include "engine/data/DataError.h"
#include "enemies/Explosive.h"

namespace game {

void Boss_2::CheckSceneValues() const {
    Boss::CheckSceneValues();
    const std::string file = node().scene() ? "Scenes/" + node().scene()->name() + ".json" : node().name();
    bool ok = guns.size() == 4;
    for (Boss_2_Gun* g : guns) ok = ok && g;
    if (!ok) throw engine::DataError(file, "Boss_2 on '" + node().name() + "' needs exactly four guns");
    if (!deathGO || !center_1 || !center_2)
        throw engine::DataError(file, "Boss_2 on '" + node().name() + "' needs deathGO, center_1 and center_2");
}

std::vector<Enemy*> Boss_2::Parts() const { return {guns.begin(), guns.end()}; }

void Boss_2::start() {
    deathGO->setActive(false);
    _state = StateEnum::Sleep;
}

void Boss_2::Begin() {
    if (!MarkBegun()) return;
    CallFunc(kWakeDelay, [this] { _state = StateEnum::Live; });
}

bool Boss_2::CanMoveNext() const {
    for (Boss_2_Gun* gun : guns)
        if (!gun->CompleteOneStep()) return false;
    return true;
}

void Boss_2::update() {
    if (_state != StateEnum::Live || !CanMoveNext()) return;
    // A live gun's new target differs from where it stands, so CanMoveNext turns false at once and
    // the ring advances one point per stop. With all four guns dead this merely cycles their
    // indices.
    for (Boss_2_Gun* gun : guns) gun->MoveNext();
}

void Boss_2::Death() {
    if (GameManager* manager = GameManager::Instance) manager->LevelFinish();
    center_1->setActive(false);
    center_2->setActive(false);
    // Held as a Ref because the callback runs later, when the wreck's node may be gone.
    engine::Ref<engine::Node> wreck = deathGO;
    Explosive::Create(*center_1, {-1, -1}, {1, 1}, 10, 0.1f, [wreck] {
        if (engine::Node* w = wreck.get()) w->setActive(true);
    })->BaseScale = 2;
    DeathBursts({4, 4}, [] {
        if (GameManager* manager = GameManager::Instance) manager->ShowClear();
    });
}

}  // namespace game
