/*
 * Binds string names to the hero, power-up and camera components and their members, and adds three
 * state-dump sections: camera, hero and heroBullets. Registration is a one-time step that creates
 * no objects. The dump callbacks run later and look up the live scene or hero on each call, so
 * they hold no pointer between dumps.
 */
#include "hero/HeroRegistry.h"

#include <nlohmann/json.hpp>

#include "core/CameraManager.h"
#include "core/GameTypes.h"
#include "engine/anim/Animator.h"
#include "engine/app/Engine.h"
#include "engine/core/Scene.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/physics/Body.h"
#include "hero/Hero.h"
#include "hero/HeroBottom.h"
#include "hero/HeroBullet.h"
#include "hero/HeroBulletL.h"
#include "hero/HeroTop.h"
#include "hero/HeroTrigger.h"
#include "hero/PowerUpAttive.h"
#include "hero/PowerUpBase.h"
#include "hero/PowerUpFly.h"

namespace game {
namespace {

// Only the game's bullet kinds: any other number leaves the hero with no working weapon.
constexpr int kFirstBulletType = static_cast<int>(BulletType::N), kLastBulletType = static_cast<int>(BulletType::Bomb);

// An explicit two-number array, x first: a speed of 4 and 10 becomes [4.0, 10.0].
nlohmann::json vec(engine::Vec2 v) { return nlohmann::json::array({v.x, v.y}); }

void registerDump() {
    // With no active scene, or a scene without a camera manager, the section is null instead of an
    // object with missing keys.
    engine::Engine::addDumpSection("camera", [](nlohmann::json& out) {
        engine::Scene* scene = engine::Scene::active();
        CameraManager* camera = scene ? scene->findComponent<CameraManager>() : nullptr;
        if (!camera) {
            out = nullptr;
            return;
        }
        const engine::Vec3 p = camera->node().position();
        out = {{"x", p.x},
               {"y", p.y},
               {"min", vec(camera->Min)},
               {"max", vec(camera->Max)},
               {"currMin", vec(camera->CurrMin)},
               {"moveToMax", camera->MoveToMax}};
    });
    engine::Engine::addDumpSection("hero", [](nlohmann::json& out) {
        Hero* hero = Hero::Instance();
        if (!hero) {
            out = nullptr;
            return;
        }
        const engine::Vec3 p = hero->node().position();
        // A hero without a body still gets a velocity entry, filled from a default vector.
        const engine::Vec2 v = hero->Rigid2D() ? hero->Rigid2D()->velocity() : engine::Vec2{};
        // The JSON library turns a braced list into an object only if every entry is a pair
        // starting with a string; one entry of another shape would make the whole section an
        // array.
        out = {{"x", p.x},
               {"y", p.y},
               {"heath", hero->Heath()},
               {"state", ToString(hero->State())},
               {"top", hero->Top() ? ToString(hero->Top()->State()) : ""},
               {"bulletType", ToString(hero->BulletType())},
               {"isDeath", hero->IsDeath()},
               {"shield", hero->_shield && hero->_shield->activeSelf()},
               {"facing", hero->Facing()},
               {"velocity", vec(v)}};
    });
    engine::Engine::addDumpSection("heroBullets", [](nlohmann::json& out) {
        engine::Scene* scene = engine::Scene::active();
        // Enemy projectiles are HeroBullets too; the hero's carry their own tag.
        size_t n = 0;
        // Without a scene the count stays 0, so this section is a number where the other two turn
        // null. Five bullets, two of them with the hero's tag, give 2.
        if (scene)
            for (HeroBullet* b : scene->findComponents<HeroBullet>())
                n += b->node().compareTag(TagName::HeroBullet) ? 1 : 0;
        out = n;
    });
}

}  // namespace

void registerHeroComponents() {
    // Set before any work is done, so a repeated call returns at once and neither the types nor
    // the dump sections are added twice.
    static bool done = false;
    if (done) return;
    done = true;
    using engine::defineComponent;
    // The string is the key and the pointer is the member it fills: "shield" fills _shield, so the
    // member can be renamed without touching the key.
    defineComponent<Hero>("Hero")
        .field("feetTransform", &Hero::feetTransform)
        .field("speed", &Hero::speed)
        .field("shield", &Hero::_shield);
    // The order of gunPositions matters, because GetGunPosition() indexes it by pose: entry 2 is
    // the muzzle for Up.
    defineComponent<HeroTop>("HeroTop")
        .field("gunEffect", &HeroTop::gunEffect)
        .field("bulletN", &HeroTop::bulletN)
        .field("bulletL", &HeroTop::bulletL)
        .field("bulletF", &HeroTop::bulletF)
        .field("gunPositions", &HeroTop::gunPositions);
    defineComponent<HeroBottom>("HeroBottom");
    // HeroTop::BeginBullet() overwrites both values on the shots it creates.
    defineComponent<HeroBullet>("HeroBullet")
        .field("velocity", &HeroBullet::velocity)
        .field("angularVelocity", &HeroBullet::angularVelocity);
    // Has no velocity or spin fields, since its start() is empty and update() pins the beam to the
    // gun.
    defineComponent<HeroBulletL>("HeroBulletL");
    defineComponent<HeroTrigger>("HeroTrigger").field("normal", &HeroTrigger::normal).field("lie", &HeroTrigger::lie);
    // The three power-up types share these bounds for bulletType, so a bullet kind numbered above
    // Bomb needs kLastBulletType raised as well.
    defineComponent<PowerUpBase>("PowerUpBase")
        .field("bulletType", &PowerUp::bulletType, kFirstBulletType, kLastBulletType)
        .field("door", &PowerUpBase::door);
    defineComponent<PowerUpFly>("PowerUpFly")
        .field("bulletType", &PowerUp::bulletType, kFirstBulletType, kLastBulletType)
        .field("MoveSpeed", &PowerUpFly::MoveSpeed)
        .field("frequency", &PowerUpFly::frequency)
        .field("magnitude", &PowerUpFly::magnitude)
        .field("active", &PowerUpFly::active)
        .field("yAxis", &PowerUpFly::yAxis);
    defineComponent<PowerUpAttive>("PowerUpAttive")
        .field("bulletType", &PowerUp::bulletType, kFirstBulletType, kLastBulletType)
        .field("speed", &PowerUpAttive::speed);
    defineComponent<CameraManager>("CameraManager")
        .field("Min", &CameraManager::Min)
        .field("Max", &CameraManager::Max)
        .field("CurrMin", &CameraManager::CurrMin)
        .field("MoveToMax", &CameraManager::MoveToMax);
    registerDump();
}

}  // namespace game
