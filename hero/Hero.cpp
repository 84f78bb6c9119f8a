#include "hero/Hero.h"

#include <cstdio>
#include <stdexcept>

#include "core/GameManager.h"
#include "core/GamePlay.h"
#include "core/Level.h"
#include "core/Prefabs.h"
#include "core/Utils.h"
#include "engine/core/Scene.h"
#include "engine/physics/Body.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PolygonCollider.h"
#include "engine/render/Camera.h"
#include "hero/HeroBottom.h"
#include "hero/HeroTop.h"
#include "hero/InputManager.h"
#include "ui/PanelReady.h"
#include "ui/SoundControl.h"

namespace game {

const char* ToString(Hero::StateEnum state) {
    switch (state) {
        case Hero::StateEnum::Ground: return "Ground";
        case Hero::StateEnum::Sea: return "Sea";
        case Hero::StateEnum::Jump: return "Jump";
    }
    return "?";
}

Hero::Hero() = default;

bool Hero::levelWon() { return GameManager::Instance && GameManager::Instance->IsWon(); }

bool Hero::IsDeath() const { return _topBody && _topBody->IsDeath(); }

void Hero::IsDeath(bool dead) {
    if (_topBody) _topBody->IsDeath(dead);
    if (_bottomBody) _bottomBody->IsDeath(dead);
}

bool Hero::IsInvisible() const { return IsDeath() || (_shield && _shield->activeSelf()); }

void Hero::State(StateEnum state) {
    // Touching down after a jump is the one moment with a sound.
    if (state == StateEnum::Ground && _state == StateEnum::Jump) SoundControl::PlayFX("Jump", 1);
    _state = state;
}

void Hero::BulletType(game::BulletType type) {
    if (type == game::BulletType::B) {
        // The shield pick-up leaves the weapon alone.
        if (_shield) _shield->setActive(true);
        HideShield(10);
        return;
    }
    _bulletType = type;
    if (_topBody) _topBody->UpdateBulletSpeed();
    if (GamePlay* hud = GamePlay::Instance) hud->UpdatePowerUp(_bulletType);
}

void Hero::Heath(int heath) {
    _heath = heath;
    if (GamePlay* hud = GamePlay::Instance) hud->UpdateHeath(_heath);
}

engine::Vec3 Hero::GunPosition() const { return _topBody ? _topBody->GetGunPosition() : node().position(); }
float Hero::GunAngle() const { return _topBody ? _topBody->GetGunAngle() : 0.0f; }

int Hero::Facing() const { return Utils::QuorValue(-1.0f, 1.0f, node().localScale().x) > 0 ? 1 : -1; }

void Hero::Jump() {
    engine::Vec2 v = _rigid2D->velocity();
    _rigid2D->setVelocity({v.x, speed.y});
}

bool Hero::IsAllowJumpDown() {
    GameManager* manager = GameManager::Instance;
    if (!manager || !manager->Level || !feetTransform) return false;
    return manager->Level->IsAllowJumpDown(*feetTransform, 1.5f);
}

void Hero::MoveDown() {
    if (!_feetCollider) return;
    // Still inside the platform when the feet come back: it must not catch them and push up. Asked
    // while the feet still touch it, so that only this platform lets him go, not the next one down.
    if (_rigid2D) _rigid2D->passThroughOneWay(0.35f);
    _feetCollider->setEnabled(false);
    engine::Collider* feet = _feetCollider;
    CallFunc(0.2f, [feet] { feet->setEnabled(true); });
}

void Hero::CheckState() {
    // Outside the climbing level a rising body is airborne whatever lies under its feet. A body
    // at rest on the ground can come out of the contact solver with a rounding-level upward speed;
    // that is not rising.
    if (Utils::CurrLevel != 3 && _rigid2D->velocity().y > kRisingSpeed) {
        State(StateEnum::Jump);
        return;
    }
    const uint32_t mask = GameManager::Instance ? GameManager::Instance->GroundMask : 0u;
    engine::Vec2 feet = (feetTransform ? feetTransform : &node())->position().xy();
    engine::Collider* ground = engine::PhysicsWorld::instance().overlapBox(feet, {0.78f, 0.05f}, 0, mask);
    if (!ground) {
        State(StateEnum::Jump);
        return;
    }
    if (ground->node().compareTag(TagName::Ground))
        State(StateEnum::Ground);
    else if (ground->node().compareTag(TagName::Sea))
        State(StateEnum::Sea);
}

void Hero::HideShield(float delay) {
    if (Invincible) return;  // the cheat keeps the shield up for good
    if (_shieldCallBack && !_shieldCallBack->finished()) StopCoroutine(_shieldCallBack);
    _shieldCallBack = CallFunc(delay, [this] {
        if (_shield) _shield->setActive(false);
        _shieldCallBack.reset();
    });
}

void Hero::Death() {
    // Once the boss is down nothing in flight can take the win away.
    if (IsInvisible() || levelWon()) return;
    SoundControl::PlayFX("Die", 1);
    GameManager::State = GameState::Wait;
    IsDeath(true);
    _rigid2D->setVelocity({-4.0f * static_cast<float>(Facing()), 6.0f});
    CallFunc(3, [this] { Reborn(); });
}

void Hero::Reborn() {
    if (levelWon()) {
        // Killed just before the win: he gets up for the clear panel without spending a life
        // or taking the state back from the boss's ending.
        IsDeath(false);
        if (GameManager* manager = GameManager::Instance; manager->Level)
            node().setPosition(manager->Level->PositionReborn());
        _rigid2D->setVelocity({0, 0});
        Finish();
        return;
    }
    Heath(Heath() - 1);
    if (Heath() < 0) {
        // Dead for good: the body stays where it lies instead of falling on under the panel.
        _rigid2D->setVelocity({0, 0});
        _rigid2D->setType(engine::BodyType::Kinematic);
        return;
    }
    // Back from a pit he would keep his falling speed; he comes back at rest instead.
    _rigid2D->setType(engine::BodyType::Dynamic);
    _rigid2D->setVelocity({0, 0});
    if (_shield) _shield->setActive(true);
    GameManager::State = GameState::Playing;
    IsDeath(false);
    BulletType(game::BulletType::M);
    node().setLocalScale({1, 1, 1});
    if (GameManager* manager = GameManager::Instance; manager && manager->Level)
        node().setPosition(manager->Level->PositionReborn());
    HideShield(4);
}

void Hero::Finish() {
    if (_rigid2D) _rigid2D->setVelocity({0, _rigid2D->velocity().y});
    if (_topBody) _topBody->UpdateState(StateEnum::Ground, 0, 0);
    if (_bottomBody) _bottomBody->UpdateState(StateEnum::Ground, 0, 0);
}

void Hero::start() {
    char size[64];
    const engine::Vec2 screen = Utils::ScreenSize();
    std::snprintf(size, sizeof size, "(%.2f, %.2f)", screen.x, screen.y);
    Utils::Log(std::string(size), "Screen Size: ");

    instance = this;
    _rigid2D = node().getComponent<engine::Body>();
    _feetCollider = node().getComponent<engine::PolygonCollider>();
    _topBody = node().getComponentInChildren<HeroTop>(true);
    _bottomBody = node().getComponentInChildren<HeroBottom>(true);

    // The ready panel hands the level over: the body starts falling and one life is spent.
    PanelReady::BeginHero = [this] {
        if (_rigid2D) _rigid2D->setType(engine::BodyType::Dynamic);
        Heath(Heath() - 1);
    };

    HideShield(6);
    CallFunc(0, [this] {
        // The waterfall level begins on its feet; the others drop the hero in.
        _state = Utils::CurrLevel == 2 ? StateEnum::Ground : StateEnum::Jump;
        BulletType(game::BulletType::M);
        if (_topBody) _topBody->UpdateState(_state, 0, 0);
        if (_bottomBody) _bottomBody->UpdateState(_state, 0, 0);
    });
}

void Hero::onDestroy() {
    if (instance == this) {
        instance = nullptr;
        PanelReady::BeginHero = nullptr;
    }
}

void Hero::update() {
    GamePlay* hud = GamePlay::Instance;
    if (!hud || !hud->IsPlaying() || GameManager::State != GameState::Playing || IsDeath()) return;
    if (levelWon()) return;  // he stands as Finish left him while the boss burns

    // Leaving the view is fatal (the shield only delays it); the frame goes on regardless.
    if (!Utils::IsOnScreen(node(), {1, 1})) {
        const engine::Camera* camera = engine::Camera::main();
        const float viewBottom = (camera ? camera->node().position().y : 0.0f) - Utils::ScreenSize().y;
        if (Invincible && node().position().y < viewBottom && GameManager::Instance && GameManager::Instance->Level) {
            // The cheat puts a fallen hero back at the rebirth point, at rest.
            node().setPosition(GameManager::Instance->Level->PositionReborn());
            _rigid2D->setVelocity({0, 0});
        } else {
            Death();
        }
    }

    CheckState();

    _inputX = InputManager::GetAxis("Horizontal");
    _inputY = InputManager::GetAxis("Vertical");

    if (_inputX != 0) node().setLocalScale({_inputX > 0 ? 1.0f : -1.0f, 1, 1});

    const engine::Vec2 v = _rigid2D->velocity();
    _rigid2D->setVelocity({_inputX != 0 ? static_cast<float>(Facing()) * speed.x : 0.0f, v.y});

    if (_topBody) _topBody->UpdateState(_state, _inputX, _inputY);
    if (_bottomBody) _bottomBody->UpdateState(_state, _inputX, _inputY);

    // Held jump re-jumps at every landing; down + jump with no run input drops through platforms.
    if (_state == StateEnum::Ground && JumpPressed()) {
        if (_inputX == 0 && _inputY < 0 && IsAllowJumpDown())
            MoveDown();
        else
            Jump();
    }
}

bool Hero::JumpPressed() {
    // A press counts on its own frame too: the on-screen button reads as held only from the frame
    // after, and a tap that lifts before then (or a key let go within the frame) is a jump all the same.
    return InputManager::GetButton("Jump") || InputManager::GetButtonDown("Jump");
}

void Hero::onCollisionEnter(const engine::Contact& contact) {
    engine::Node* other = contact.otherNode;
    if (!other) return;
    // Running or jumping into the side of a block lifts the hero onto it.
    if (other->name() == "MoveUp" && contact.normal.y < 0.6f) {
        auto* box = other->getComponent<engine::BoxCollider>();
        if (!box) throw std::runtime_error("'" + other->path() + "' is named MoveUp but has no box collider");
        engine::Vec3 p = node().position();
        const float top = other->position().y + box->size().y * 0.5f;
        node().setPosition({p.x + 0.2f * static_cast<float>(Facing()), top + 1.3f, p.z});
    }
    if (other->compareTag(TagName::Sea)) {
        Prefabs* prefabs = Prefabs::Instance();
        if (prefabs && prefabs->SeaEnter)
            prefabs->SeaEnter->instantiate(node().position() + engine::Vec3{0, -0.5f, -0.5f});
    }
}

}  // namespace game
