/*
 * Drives a fortress through a cycle of gliding to a station, standing with its gate open, and
 * choosing the next station. index and isOpenGate carry the cycle: update moves the body while
 * index is a station, arrival opens the gate and arms timers, and the last timer closes it and
 * calls RandomMove. The same gate state decides whether the walls can be hurt. Death stops the
 * cycle through _state and hands over to the bursts that end the level.
 */
#include "bosses/Boss_3.h"

#include "bosses/Boss_3_Gun.h"
#include "core/GameManager.h"
#include "core/Prefabs.h"
#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/data/DataError.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "enemies/Explosive.h"
#include "enemies/Runner.h"

namespace game {
namespace {
/// p moved towards target by at most step.
engine::Vec2 stepTowards(engine::Vec2 p, engine::Vec2 target, float step) {
    const engine::Vec2 d = target - p;
    const float distance = d.length();
    // Testing the distance first also covers p already at target, where the division would be by
    // zero. Returning target itself lets update detect arrival with an exact comparison.
    return distance <= step ? target : p + d * (step / distance);
}
}  // namespace

// Later code uses these values without testing them: RandomMove needs a second station to choose,
// and update reads both door positions.
void Boss_3::CheckSceneValues() const {
    Boss::CheckSceneValues();
    const std::string file = node().scene() ? "Scenes/" + node().scene()->name() + ".json" : node().name();
    auto need = [&](bool ok, const char* what) {
        if (!ok) throw engine::DataError(file, std::string("Boss_3 on '") + node().name() + "' needs " + what);
    };
    bool turrets = guns.size() == 4;
    for (Boss_3_Gun* g : guns) turrets = turrets && g;
    need(turrets, "exactly four turrets in guns");
    need(paths.size() >= 2, "at least two stations in paths");
    need(doorPosition.size() == 2, "two door positions (closed, open)");
    need(containSprite && door && runnerGate, "containSprite, door and runnerGate");
    need(turretHeath >= 0, "a turretHeath of 0 (the turrets' own) or more");
    need(gateHits >= 0, "a gateHits of 0 (no limit) or more");
}

std::vector<Enemy*> Boss_3::Parts() const { return {guns.begin(), guns.end()}; }

void Boss_3::start() {
    _runner = Prefabs::Load("Enemies/Runner");
    _state = StateEnum::Sleep;
    if (turretHeath > 0)
        for (Boss_3_Gun* gun : guns) gun->heath = turretHeath;
    // The body stands with its turrets from the start: turrets alone would hang in the air.
    containSprite->setActive(true);
}

void Boss_3::Begin() {
    // A second start would give every living turret another chain of shots, since each shot arms
    // the next.
    if (!MarkBegun()) return;
    _state = StateEnum::Live;
    containSprite->setActive(true);
    for (Boss_3_Gun* gun : guns) {
        // A turret shot down before the fight stays down.
        if (gun->IsDeath()) continue;
        gun->_state = StateEnum::Live;
        // Each turret draws its own delay, so the four do not open fire in unison.
        gun->Fire(engine::Random::range(5.0f, 8.0f));
    }
    RandomMove();
}

void Boss_3::RandomMove() {
    // Kept apart from index, which is already -1 while the fortress stands at the last station.
    const int count = static_cast<int>(paths.size());
    int next;
    // Draws again until the station differs from the last one, which ends only because there are
    // at least two. Before the first stop _lastStation is -1, so no station is ruled out.
    do next = engine::Random::range(0, count);
    while (next == _lastStation);
    index = next;
}

void Boss_3::update() {
    // Fixed steps a frame: under the pause panel (time scale 0) nothing of the fortress moves.
    if (_state != StateEnum::Live || engine::Time::timeScale() == 0) return;
    if (index != -1) {
        const engine::Vec3 p = node().position();
        const engine::Vec2 target = paths[static_cast<size_t>(index)];
        const engine::Vec2 next = stepTowards(p.xy(), target, kMoveStep);
        node().setPosition({next.x, next.y, p.z});
        if (next == target) {
            isOpenGate = true;
            _heathAtOpen = heath;
            _lastStation = index;
            // Clearing index keeps this arrival block from running again next frame and arming the
            // timers twice. _lastStation must be saved first.
            index = -1;
            // All three soldiers are out before the gate closes at kGateOpen.
            for (float at : {0.5f, 1.5f, 2.5f}) CallFunc(at, [this] { RandomRunner(); });
            CallFunc(kGateOpen, [this] {
                isOpenGate = false;
                RandomMove();
            });
        }
    }
    const engine::Vec3 d = door->localPosition();
    // Kept outside the glide block because the door opens while the fortress stands and closes as
    // it sets off again.
    const engine::Vec2 to = stepTowards(d.xy(), doorPosition[isOpenGate ? 1 : 0], kDoorStep);
    door->setLocalPosition({to.x, to.y, d.z});
}

void Boss_3::RandomRunner() {
    // Nothing more comes out once the fortress is falling.
    if (_state == StateEnum::Death || !_runner) return;
    // The soldier becomes a sibling of the fortress, not its child, so it is not carried along by
    // the glide.
    engine::Node* made = _runner->instantiate(runnerGate->position(), node().parent());
    const engine::Vec3 local = made->localPosition();
    made->setLocalPosition({local.x, local.y, 0});
    if (auto* runner = made->getComponent<Runner>()) {
        runner->RandomFireStart(5);
        runner->RandomFireDelta(4);
    }
}

bool Boss_3::IsAllowChangeHeath() const {
    if (!isOpenGate || heath <= 0) return false;
    // With gateHits 5 and 40 heath at opening, hits count until heath is 35 (40 - 35 = 5); the
    // walls then refuse more until the next opening records a new value.
    if (gateHits > 0 && _heathAtOpen - heath >= gateHits) return false;
    for (Boss_3_Gun* gun : guns)
        if (!gun->IsDeath()) return false;
    return true;
}

void Boss_3::Death() {
    // This halts update and silences soldier timers still pending. A pending gate timer may still
    // choose a station, but nothing moves towards it.
    _state = StateEnum::Death;
    if (GameManager* manager = GameManager::Instance) manager->LevelFinish();
    // The walls crack at the fatal hit, so the player sees at once that it landed.
    const auto sprites = engine::Sprite::loadAll("Images/Games/Enemies/boss_3");
    engine::Node* wall = containSprite->find("Wall");
    if (auto* r = wall ? wall->getComponent<engine::SpriteRenderer>() : nullptr; r && sprites.size() > 1)
        r->sprite = sprites[1];
    Explosive::Create(*door, {-1, -1}, {1, 1}, 10, 0.1f, nullptr)->BaseScale = 2;
    // The fortress is destroyed only when the bursts are over, and the Ref covers the case that
    // its node has gone by then.
    engine::Ref<engine::Node> fortress(&node());
    DeathBursts({3, 1}, [fortress] {
        if (GameManager* manager = GameManager::Instance) manager->ShowClear();
        if (engine::Node* f = fortress.get()) f->scene()->destroy(f);
    });
}

}  // namespace game
