// The person the bot plays as: he answers a shot only after his reaction time, and answers a shot
// at his chest by lying down, one at his legs by jumping, and one flying away not at all.
#include "tests/hero/HeroFixture.h"

#include "core/Prefabs.h"
#include "enemies/EnemyBulletN.h"
#include "devtools/PlayerModel.h"

using namespace herotest;
using game::PlayerModel;

namespace {

class PlayerModelScene : public HeroScene {
protected:
    void SetUp() override {
        HeroScene::SetUp();
        start();
        ASSERT_TRUE(until([this] { return hero()->State() == game::Hero::StateEnum::Ground; }));
    }
    /// A still enemy shot beside the hero: dx ahead of him, dy above his position.
    game::EnemyBulletN* shot(float dx, float dy) {
        const engine::Vec3 at = heroPos();
        engine::Node* n =
            game::Prefabs::Load("Enemies/Bullets/EnemyBulletN")->instantiate(engine::Vec3{at.x + dx, at.y + dy, 0});
        auto* s = n->getComponent<game::EnemyBulletN>();
        s->Velocity({0, 0});
        return s;
    }
    /// Frames in which the model looks, until it has noticed the node; how many it took.
    int watchUntilNoticed(PlayerModel& model, const engine::Node& node, int limit = 60) {
        for (int i = 1; i <= limit; ++i) {
            model.Observe(*engine::Scene::active(), *hero());
            if (model.Noticed(node)) return i;
            frames(1);
        }
        return -1;
    }
    void fly(game::EnemyBulletN* s, engine::Vec2 v) { s->node().getComponent<engine::Body>()->setVelocity(v); }
};

}  // namespace

TEST_F(PlayerModelScene, AShotIsAnsweredOnlyAfterTwelveToEighteenFramesInView) {
    PlayerModel model;
    game::EnemyBulletN* s = shot(3, 0);
    frames(1);
    const int took = watchUntilNoticed(model, s->node());
    EXPECT_GT(took, PlayerModel::kReactionMinFrames);
    EXPECT_LE(took, PlayerModel::kReactionEndFrames);
}

TEST_F(PlayerModelScene, HeLiesUnderAShotAtHisChestJumpsOneAtHisLegsAndLetsOneFlyingAwayPass) {
    struct Case {
        float dy;
        float vx;
        bool lie, jump;
    } cases[] = {
        {0.2f, -8, true, false},   // chest height, coming at him
        {-0.8f, -8, false, true},  // at his legs, coming at him
        {0.2f, 8, false, false},   // flying away
    };
    for (const Case& c : cases) {
        PlayerModel model;
        game::EnemyBulletN* s = shot(1.3f, c.dy);  // 0.125 s off at 8 units a second
        frames(1);
        ASSERT_GT(watchUntilNoticed(model, s->node()), 0);
        fly(s, {c.vx, 0});
        const PlayerModel::Dodge d = model.AnswerShots(*engine::Scene::active(), *hero());
        EXPECT_EQ(d.lie, c.lie) << c.dy << " " << c.vx;
        EXPECT_EQ(d.jump, c.jump) << c.dy << " " << c.vx;
        engine::Scene::active()->destroy(&s->node());
        frames(1);
    }
}
