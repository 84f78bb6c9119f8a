#include "hero/HeroTop.h"

#include "core/GameManager.h"
#include "core/Utils.h"
#include "engine/anim/Animator.h"
#include "engine/core/Scene.h"
#include "hero/HeroBullet.h"
#include "scenery/AnimationEvent.h"
#include "ui/SoundControl.h"

namespace game {

const char* ToString(HeroTop::StateEnum state) {
    switch (state) {
        case HeroTop::StateEnum::Normal: return "Normal";
        case HeroTop::StateEnum::UpCross: return "UpCross";
        case HeroTop::StateEnum::Up: return "Up";
        case HeroTop::StateEnum::DownCross: return "DownCross";
        case HeroTop::StateEnum::Low: return "Low";
        case HeroTop::StateEnum::Seahide: return "Seahide";
        case HeroTop::StateEnum::Jump: return "Jump";
    }
    return "?";
}

HeroTop::HeroTop() {
    // Shots come from a message named Fire, not from update(), so the name here has to match the
    // sender's string exactly.
    bindMessage("Fire", [this](const std::string&) { Fire(); });
}

Hero* HeroTop::hero() const {
    // Asked several times a frame: the hero found on this object or the one it sits on is kept
    // while neither object gains or loses a component, it stays on the same one and is not
    // destroyed.
    const engine::Node* parent = node().parent();
    // (A component removed from either object changes its version: the kept one is read only then.)
    if (_heroFound && node().componentsVersion() == _selfVersion && parent == _heroParent &&
        (!parent || parent->componentsVersion() == _parentVersion) && !_heroFound->isDestroyed())
        return _heroFound;
    _heroFound = node().getComponent<Hero>();
    if (!_heroFound && parent) _heroFound = parent->getComponent<Hero>();
    _selfVersion = node().componentsVersion();
    _heroParent = parent;
    _parentVersion = parent ? parent->componentsVersion() : 0;
    if (_heroFound) return _heroFound;
    if (Hero* h = node().getComponentInParent<Hero>()) return h;
    return Hero::Instance();
}

// Hero turns around by flipping the x scale of its own node, the parent here, so the sign is read
// there.
bool HeroTop::facingRight() const {
    const engine::Node* root = node().parent() ? node().parent() : &node();
    return root->localScale().x > 0;
}

void HeroTop::start() {
    // Has to come before Grounded(), which sets the jump layer's weight only if there is an
    // animator.
    animator = node().getComponent<engine::Animator>();
    Grounded(false);
    if (gunEffect) gunEffect->setActive(false);
}

void HeroTop::UpdateState(Hero::StateEnum heroState, float x, float y) {
    Grounded(heroState == Hero::StateEnum::Ground || heroState == Hero::StateEnum::Sea);
    StateEnum next = StateEnum::Normal;
    if (y > 0) {
        next = x == 0 ? StateEnum::Up : StateEnum::UpCross;
    } else if (y < 0) {
        if (heroState == Hero::StateEnum::Sea)
            next = x == 0 ? StateEnum::Seahide : StateEnum::Normal;
        else
            next = x == 0 ? StateEnum::Low : StateEnum::DownCross;
    }
    State(next);
}

void HeroTop::Grounded(bool grounded) {
    _isGround = grounded;
    if (animator) animator->setLayerWeight(kJumpLayer, grounded ? 0.0f : 1.0f);
}

void HeroTop::State(StateEnum state) {
    if (state == _state) return;
    _state = state;
    // From the top aiming layer down to the new pose; the layers under it keep their weights
    // because the pose's layer overrides them.
    const int v = static_cast<int>(state);
    for (int layer = static_cast<int>(StateEnum::Seahide); layer >= 0; --layer) {
        if (animator) animator->setLayerWeight(layer, layer == v ? 1.0f : 0.0f);
        if (layer == v) break;
    }
}

// The turn is cleared here because Hero::Death() has already left the Playing state, in which
// alone update() would level the body; otherwise he would lie at whatever angle the somersault had
// reached.
void HeroTop::IsDeath(bool dead) {
    _isDeath = dead;
    if (animator) animator->setTrigger(dead ? "death" : "reborn");
    if (dead) node().setLocalEulerAngles({0, 0, 0});
}

engine::Vec3 HeroTop::GetGunPosition() const {
    if (_state == StateEnum::Seahide) return {-100, -100, 0};
    Hero* h = hero();
    // In the somersault the drawn gun is the spinning ball, centred on this upper body's own
    // pivot at the waist (the hero's root sits 0.43 above it): shots leave from there.
    if (h && h->State() == Hero::StateEnum::Jump) return node().position();
    const size_t index = static_cast<size_t>(_state);
    if (index < gunPositions.size() && gunPositions[index]) return gunPositions[index]->position();
    return node().position();
}

// Degrees, with 0 to the right and 90 up. A left shot mirrors the right one: the diagonals of 30
// and -30 become 150 and 210. The laser's diagonals are steeper, at 40.
float HeroTop::GetGunAngle() const {
    Hero* h = hero();
    const bool right = facingRight();
    const float b = h && h->BulletType() == BulletType::L ? 40.0f : 30.0f;
    // Tested before the pose, which is Low here and would give a level shot.
    if (h && h->State() == Hero::StateEnum::Jump && h->InputY() < 0 && h->InputX() == 0) return -90;
    switch (_state) {
        case StateEnum::Normal: return right ? 0 : 180;
        case StateEnum::UpCross: return right ? b : 180 - b;
        case StateEnum::Up: return 90;
        case StateEnum::DownCross: return right ? -b : 180 + b;
        case StateEnum::Low: return right ? 0 : 180;
        case StateEnum::Seahide: return 0;
        case StateEnum::Jump: break;
    }
    return 0;
}

// Reads the weapon back from the hero, so Hero::BulletType() stores the new type before calling
// this.
void HeroTop::UpdateBulletSpeed() {
    Hero* h = hero();
    if (animator) animator->speed = h && h->BulletType() == BulletType::L ? 0.5f : 0.8f;
}

void HeroTop::UpdateGunEffect(float angle) {
    if (!gunEffect) return;
    // The flash mirrors with the hero, so a left-pointing shot is the mirrored right one.
    const float local = (angle > -90 && angle < 90) ? angle : 180 - angle;
    engine::Vec3 e = gunEffect->localEulerAngles();
    gunEffect->setLocalEulerAngles({e.x, e.y, local});
}

void HeroTop::update() {
    if (GameManager::State == GameState::End && animator) animator->setEnabled(false);
    if (GameManager::State != GameState::Playing) return;

    if (gunEffect) {
        const engine::Vec3 gun = GetGunPosition();
        gunEffect->setPosition({gun.x, gun.y, gunEffect->position().z});
        UpdateGunEffect(GetGunAngle());
    }

    if (_isGround || _isDeath) {
        node().setLocalEulerAngles({0, 0, 0});
    } else {
        // The airborne somersault: a fixed turn a frame.
        engine::Vec3 e = node().localEulerAngles();
        // Eight frames make a full turn; landing resets it to level.
        node().setLocalEulerAngles({e.x, e.y, e.z - 45});
    }
}

void HeroTop::Fire() {
    if (GameManager::State != GameState::Playing || _state == StateEnum::Seahide) return;
    Hero* h = hero();
    if (!h) return;
    const float angle = GetGunAngle();
    const engine::Vec3 pos = GetGunPosition();

    if (h->State() != Hero::StateEnum::Jump && gunEffect) {
        gunEffect->setActive(true);
        engine::Node* flash = gunEffect;
        CallFunc(0.1f, [flash] { flash->setActive(false); });
    }

    switch (h->BulletType()) {
        case BulletType::F:
            SoundControl::PlayFX("GunF", 1);
            BeginBullet(bulletF, angle, pos, facingRight() ? -30.0f : 30.0f);
            break;
        case BulletType::L:
            SoundControl::PlayFX("GunL", 1);
            BeginBullet(bulletL, angle, pos, 0);
            break;
        case BulletType::M:
            SoundControl::PlayFX("GunN", 1);
            BeginBullet(bulletN, angle, pos, 0);
            break;
        case BulletType::S:
            SoundControl::PlayFX("GunS", 1);
            for (float spread : {-16.0f, -8.0f, 0.0f, 8.0f, 16.0f}) BeginBullet(bulletN, angle + spread, pos, 0);
            break;
        case BulletType::N:
        case BulletType::B:
        case BulletType::R:
        case BulletType::Bomb: break;
    }
}

HeroBullet* HeroTop::BeginBullet(const std::shared_ptr<engine::Template>& clone, float angle, engine::Vec3 pos,
                                 float rotate) {
    if (!clone) return nullptr;
    engine::Node* copy = clone->instantiate();
    copy->setLocalEulerAngles({0, 0, angle});
    copy->setPosition({pos.x, pos.y, -3});
    const engine::Vec2 velocity = Utils::GetSpeed({10, 0}, angle);
    HeroBullet* bullet = copy->getComponent<HeroBullet>();
    if (bullet) {
        bullet->Velocity(velocity);
        bullet->AngularVelocity(rotate);
    }
    if (auto* relay = copy->getComponent<AnimationEvent>()) {
        // The copy's own animation ends it (the laser beam).
        relay->Action = [copy] { copy->scene()->destroy(copy); };
    }
    return bullet;
}

}  // namespace game
