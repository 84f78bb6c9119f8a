// The upper body's aiming table and layer weights, the weapon table and the hit box by pose.
#include "tests/hero/HeroFixture.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/physics/BoxCollider.h"
#include "hero/HeroBullet.h"
#include "hero/HeroBulletL.h"
#include "hero/HeroTrigger.h"

using namespace herotest;
using game::BulletType;
using game::GameManager;
using game::GameState;
using game::Hero;
using game::HeroTop;
using HS = Hero::StateEnum;
using TS = HeroTop::StateEnum;

namespace {
// Checks what the hero's upper body derives from his state, stick input, facing and weapon: the
// pose, gun angle, muzzle position, animator layer weights, and the bullets and sounds of a shot,
// along with the hit box that goes with the pose. Cases set those inputs by hand through pose()
// and then question the upper body directly, mostly without running a frame. The game stays in
// Loading except around a shot, so the hero's own update cannot replace the inputs in between.
std::vector<game::HeroBullet*> bullets() { return engine::Scene::active()->findComponents<game::HeroBullet>(); }
float degrees(engine::Vec2 v) { return std::atan2(v.y, v.x) * engine::kRadToDeg; }
}  // namespace

class Aiming : public HeroScene {
protected:
    // Play stays in Loading so the hero's own update does not overwrite what a case sets.
    void SetUp() override {
        HeroScene::SetUp();
        start("HeroTest", false);
    }
    // Facing is the sign of the x scale. UpdateState comes last, after the state, weapon and input
    // are in place, so the upper body never works from a mix of the old row and the new one.
    void pose(HS heroState, float x, float y, int facing, BulletType weapon) {
        hero()->node().setLocalScale({static_cast<float>(facing), 1, 1});
        hero()->BulletType(weapon);
        hero()->State(heroState);
        hero()->_inputX = x;
        hero()->_inputY = y;
        hero()->Top()->UpdateState(heroState, x, y);
    }
};

TEST_F(Aiming, StateFacingAndWeaponGiveThePoseAndTheAngle) {
    struct Row {
        HS hero;
        float x, y;
        int facing;
        BulletType weapon;
        TS pose;
        float angle;
    };
    // Cross poses tilt by 30 degrees, or 40 with the laser, and facing left mirrors the angle
    // about the vertical: 180 - 30 = 150 up and 180 + 30 = 210 down. Low fires straight ahead on
    // the ground but straight down in the air, whichever way he faces. In the sea, down alone
    // hides him, while down with a direction stays Normal.
    const Row rows[] = {
        {HS::Ground, 0, 0, 1, BulletType::M, TS::Normal, 0},
        {HS::Ground, 1, 0, -1, BulletType::M, TS::Normal, 180},
        {HS::Jump, 1, 1, 1, BulletType::M, TS::UpCross, 30},
        {HS::Ground, -1, 1, -1, BulletType::M, TS::UpCross, 150},
        {HS::Ground, 1, 1, 1, BulletType::L, TS::UpCross, 40},
        {HS::Ground, -1, 1, -1, BulletType::L, TS::UpCross, 140},
        {HS::Sea, 0, 1, -1, BulletType::M, TS::Up, 90},
        {HS::Ground, 1, -1, 1, BulletType::M, TS::DownCross, -30},
        {HS::Jump, -1, -1, -1, BulletType::M, TS::DownCross, 210},
        {HS::Ground, -1, -1, -1, BulletType::L, TS::DownCross, 220},
        {HS::Ground, 0, -1, 1, BulletType::M, TS::Low, 0},
        {HS::Ground, 0, -1, -1, BulletType::M, TS::Low, 180},
        {HS::Jump, 0, -1, 1, BulletType::M, TS::Low, -90},
        {HS::Jump, 0, -1, -1, BulletType::M, TS::Low, -90},
        {HS::Sea, 1, -1, 1, BulletType::M, TS::Normal, 0},
        {HS::Sea, 0, -1, -1, BulletType::M, TS::Seahide, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(::testing::Message() << "hero " << game::ToString(r.hero) << " x " << r.x << " y " << r.y
                                          << " facing " << r.facing << " weapon " << game::ToString(r.weapon));
        pose(r.hero, r.x, r.y, r.facing, r.weapon);
        EXPECT_EQ(hero()->Top()->State(), r.pose);
        // Angles are compared as plain numbers, so 210 must not come back as -150 even though both
        // point the same way.
        EXPECT_FLOAT_EQ(hero()->Top()->GetGunAngle(), r.angle);
        // Only Jump counts as off the ground; standing in the sea is grounded too. Layer 6 is at
        // full weight in exactly the airborne rows.
        EXPECT_EQ(hero()->Top()->Grounded(), r.hero != HS::Jump);
        EXPECT_FLOAT_EQ(hero()->Top()->animator->getLayerWeight(6), r.hero == HS::Jump ? 1.0f : 0.0f);
    }
}

TEST_F(Aiming, TheUpperBodyAnswersForTheHeroItSitsOnNow) {
    // The weapon of the hero the upper body belongs to sets the cross angle: 30 for the basic gun,
    // 40 for the laser. The upper body keeps its hero between questions; these moves must show.
    pose(HS::Ground, 1, 1, 1, BulletType::M);
    HeroTop* top = hero()->Top();
    ASSERT_FLOAT_EQ(top->GetGunAngle(), 30);
    engine::Scene& scene = *engine::Scene::active();
    // A hero on its own object comes before the one it sits on, and goes when destroyed.
    Hero* own = top->node().addComponent<Hero>();
    own->BulletType(BulletType::L);
    EXPECT_FLOAT_EQ(top->GetGunAngle(), 40) << "a hero added to its own object";
    scene.destroy(own);
    // The answer has to change as soon as the hero is destroyed, before removeDestroyed clears it
    // out of the scene; a remembered pointer that is merely non-null is not enough.
    EXPECT_FLOAT_EQ(top->GetGunAngle(), 30) << "that hero destroyed";
    scene.removeDestroyed();
    EXPECT_FLOAT_EQ(top->GetGunAngle(), 30) << "that hero removed";
    // Moved onto another hero.
    engine::Node* other = scene.createNode("OtherHero");
    other->addComponent<Hero>()->BulletType(BulletType::L);
    engine::Node* body = top->node().parent();
    // The upper body itself is unchanged by this move and only its parent differs, so a hero
    // remembered from the last question would still answer 30.
    top->node().setParent(other);
    EXPECT_FLOAT_EQ(top->GetGunAngle(), 40) << "moved onto another hero";
    top->node().setParent(body);
    EXPECT_FLOAT_EQ(top->GetGunAngle(), 30) << "back on its own hero";
}

TEST_F(Aiming, TheGunIsAtThePosesMuzzleOnFootAtTheBallInTheAirAndFarOffWhenDucked) {
    HeroTop* top = hero()->Top();
    pose(HS::Ground, 0, 1, 1, BulletType::M);
    // Index 2 is the muzzle of the Up pose, the same number as the layer that pose raises in the
    // weight test below.
    EXPECT_EQ(top->GetGunPosition(), top->gunPositions[2]->position());
    // In the somersault the drawn figure is the ball spinning about the waist, 0.43 below the
    // hero's root: the shots leave from there, however far it has turned.
    pose(HS::Jump, 0, 1, 1, BulletType::M);
    // The turn would swing any muzzle attached to the upper body around it; the node's own
    // position is the one point that stays put.
    top->node().setLocalEulerAngles({0, 0, -135});
    const engine::Vec3 root = hero()->node().position();
    EXPECT_EQ(top->GetGunPosition(), top->node().position());
    EXPECT_NEAR(top->GetGunPosition().x, root.x, 1e-5f);
    EXPECT_NEAR(root.y - top->GetGunPosition().y, 0.43f, 1e-4f);
    top->node().setLocalEulerAngles({0, 0, 0});
    pose(HS::Sea, 0, -1, 1, BulletType::M);
    EXPECT_EQ(top->GetGunPosition(), (engine::Vec3{-100, -100, 0}));
}

TEST_F(Aiming, AStateChangeWalksTheLayerWeightsDownFromFiveToTheNewPose) {
    HeroTop* top = hero()->Top();
    engine::Animator* a = top->animator;
    auto weights = [a] {
        std::vector<float> w;
        for (int i = 0; i <= 5; ++i) w.push_back(a->getLayerWeight(i));
        return w;
    };
    top->State(TS::Up);
    // 0.5 is a weight the state change never writes, so any layer still at 0.5 afterwards was not
    // touched.
    for (int i = 0; i <= 5; ++i) a->setLayerWeight(i, 0.5f);
    top->State(TS::Up);  // the same state again: nothing changes
    EXPECT_EQ(weights(), (std::vector<float>{0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f}));
    top->State(TS::Normal);
    // Normal is layer 0, so the walk from 5 clears every layer above it and ends by setting layer
    // 0 to 1.
    EXPECT_EQ(weights(), (std::vector<float>{1, 0, 0, 0, 0, 0}));
    for (int i = 0; i <= 5; ++i) a->setLayerWeight(i, 0.5f);
    top->State(TS::Up);
    // Up is layer 2: layers 5, 4 and 3 go to 0, layer 2 goes to 1 and the walk stops, leaving 0
    // and 1 at 0.5.
    EXPECT_EQ(weights(), (std::vector<float>{0.5f, 0.5f, 1, 0, 0, 0}));
    top->State(TS::Seahide);
    // Seahide is layer 5, where the walk starts, so it stops at once. Layer 2 keeps the 1 it had
    // from Up; lower layers are never cleared.
    EXPECT_EQ(weights(), (std::vector<float>{0.5f, 0.5f, 1, 0, 0, 1}));
}

TEST_F(Aiming, EachWeaponFiresItsSoundBulletsDirectionsAndSpin) {
    struct Row {
        BulletType weapon;
        int facing;
        const char* sound;
        std::vector<float> angles;
        float spin;
    };
    // All rows aim straight up, so 90 is the centre. S fans out five bullets 8 degrees apart, from
    // 90 - 16 = 74 to 90 + 16 = 106. F spins by 30 with its sign opposite to the facing. N, R and
    // Bomb make neither bullet nor sound.
    const Row rows[] = {
        {BulletType::M, 1, "GunN", {90}, 0},   {BulletType::S, 1, "GunS", {74, 82, 90, 98, 106}, 0},
        {BulletType::F, 1, "GunF", {90}, -30}, {BulletType::F, -1, "GunF", {90}, 30},
        {BulletType::L, 1, "GunL", {90}, 0},   {BulletType::N, 1, nullptr, {}, 0},
        {BulletType::R, 1, nullptr, {}, 0},    {BulletType::Bomb, 1, nullptr, {}, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(game::ToString(r.weapon));
        for (auto* b : bullets()) engine::Scene::active()->destroy(&b->node());
        // The frame lets the destroyed bullets leave the scene, so the count further down covers
        // this row's shot alone.
        frames(1);
        pose(HS::Ground, 0, 1, r.facing, r.weapon);
        // newSounds counts what started since it was last asked, so these calls use up the sounds
        // of earlier rows.
        for (const char* s : {"GunN", "GunS", "GunF", "GunL"}) newSounds(s);
        // Switched off by hand because the previous row left it on; only this shot can light it
        // again.
        hero()->Top()->gunEffect->setActive(false);
        // No frame runs while the state is Playing, so the hero cannot fire a shot of his own or
        // overwrite the pose.
        GameManager::State = GameState::Playing;
        hero()->Top()->Fire();
        GameManager::State = GameState::Loading;
        EXPECT_TRUE(hero()->Top()->gunEffect->activeSelf());  // the flash shows for every weapon on foot
        int played = 0;
        for (const char* s : {"GunN", "GunS", "GunF", "GunL"}) {
            const int n = newSounds(s);
            played += n;
            if (r.sound && std::string(s) == r.sound) {
                EXPECT_EQ(n, 1);
            }
        }
        // The sum over all four names also catches a second weapon's sound played beside the right
        // one.
        EXPECT_EQ(played, r.sound ? 1 : 0);
        auto made = bullets();
        ASSERT_EQ(made.size(), r.angles.size());
        for (size_t i = 0; i < made.size(); ++i) {
            // The laser's bullet derives from HeroBullet, so bullets() returns it too and the cast
            // is what tells the kinds apart.
            const bool laser = dynamic_cast<game::HeroBulletL*>(made[i]) != nullptr;
            EXPECT_EQ(laser, r.weapon == BulletType::L);
            EXPECT_NEAR(degrees(made[i]->Velocity()), r.angles[i], 1e-3);
            EXPECT_NEAR(made[i]->Velocity().length(), 10, 1e-4);
            EXPECT_FLOAT_EQ(made[i]->AngularVelocity(), r.spin);
            EXPECT_FLOAT_EQ(made[i]->node().position().z, -3);
        }
    }
}

TEST_F(Aiming, NoShotWhenDuckedAndNoFlashInTheAir) {
    HeroTop* top = hero()->Top();
    GameManager::State = GameState::Playing;
    pose(HS::Sea, 0, -1, 1, BulletType::M);
    newSounds("GunN");
    top->Fire();
    EXPECT_EQ(bullets().size(), 0u);
    EXPECT_EQ(newSounds("GunN"), 0);
    EXPECT_FALSE(top->gunEffect->activeSelf());
    // Down in the air is the Low pose, which aims at -90, so unlike hiding in the sea it still
    // fires.
    pose(HS::Jump, 0, -1, 1, BulletType::M);
    top->Fire();
    ASSERT_EQ(bullets().size(), 1u);
    EXPECT_NEAR(degrees(bullets()[0]->Velocity()), -90, 1e-3);
    // No frame has run since the shot, so the bullet is still where it was created. Only x and y
    // are compared, as bullets have a depth of their own.
    EXPECT_EQ(bullets()[0]->node().position().xy(), top->node().position().xy());
    EXPECT_FALSE(top->gunEffect->activeSelf());
    GameManager::State = GameState::Loading;
}

TEST_F(Aiming, TheHitBoxIsTallStandingFlatProneAndGoneDucked) {
    auto* trigger = hero()->node().getComponentInChildren<game::HeroTrigger>();
    ASSERT_NE(trigger, nullptr);
    auto* box = trigger->node().getComponent<engine::BoxCollider>();
    struct Row {
        HS hero;
        float x, y;
        const engine::Rect* rect;
    };
    // A null rect means the box is switched off. Down with a direction is a cross pose and keeps
    // the tall box, while down alone flattens it on the ground and in the air. The last row
    // follows the hidden one on purpose of order: it also shows that the box comes back on.
    const Row rows[] = {{HS::Ground, 0, 0, &trigger->normal}, {HS::Ground, 0, -1, &trigger->lie},
                        {HS::Jump, 0, -1, &trigger->lie},     {HS::Ground, 1, -1, &trigger->normal},
                        {HS::Ground, 0, 1, &trigger->normal}, {HS::Sea, 0, -1, nullptr},
                        {HS::Sea, 1, 0, &trigger->normal}};
    for (const Row& r : rows) {
        SCOPED_TRACE(::testing::Message() << game::ToString(r.hero) << " " << r.x << " " << r.y);
        pose(r.hero, r.x, r.y, 1, BulletType::M);
        // Called by hand because no frame runs here that would update the trigger.
        trigger->update();
        EXPECT_EQ(box->enabled(), r.rect != nullptr);
        if (!r.rect) continue;
        EXPECT_EQ(box->offset(), (engine::Vec2{r.rect->x, r.rect->y}));
        EXPECT_EQ(box->size(), (engine::Vec2{r.rect->w, r.rect->h}));
    }
    // A trigger built outside the scene shows the class's own default rectangles, apart from any
    // values the scene may have set.
    game::HeroTrigger fresh;
    EXPECT_EQ(fresh.normal, (engine::Rect{0, -0.3988206f, 0.6574643f, 1.340927f}));
    EXPECT_EQ(fresh.lie, (engine::Rect{0.4632406f, -0.8260198f, 1.926481f, 0.4865284f}));
}
