// A sprite's glow adds its own picture on top: lit pixels brighten by one picture per unit of the
// glow's alpha, transparent pixels stay clear, and a glow of 0 draws nothing more.
#include "tests/render/RenderFixture.h"

#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

using namespace engine;
using namespace rendertest;

namespace {

class GlowTest : public FrameTest {};

TEST_F(GlowTest, EachUnitOfGlowAddsThePictureOnceAndClearPixelsStayClear) {
    camera_->background = {0, 0, 0, 1};
    Node* n = scene_->createNode("Part");
    auto* r = n->addComponent<SpriteRenderer>();
    // Left half dark grey, right half transparent.
    r->sprite = Sprite::create(texture(2, 1, {{60, 60, 60, 255}, {0, 0, 0, 0}}), {0, 0, 2, 1}, {0.5f, 0.5f}, 1.0f);
    struct Case {
        Color glow;
        int grey;
    };
    const Case cases[] = {{{0, 0, 0, 0}, 60}, {{1, 1, 1, 1}, 120}, {{1, 1, 1, 2}, 180}, {{1, 1, 1, 5}, 240}};
    for (const Case& c : cases) {
        r->glow = c.glow;
        render();
        const RGBA lit = atWorld({-0.5f, 0});
        EXPECT_NEAR(lit.r, c.grey, 2) << c.glow.a;
        EXPECT_EQ(atWorld({0.5f, 0}), kBlack) << c.glow.a;
    }
    // A fully opaque picture is copied rather than blended; its glow still adds.
    r->sprite = Sprite::create(texture(2, 1, {{60, 60, 60, 255}, {60, 60, 60, 255}}), {0, 0, 2, 1}, {0.5f, 0.5f}, 1.0f);
    for (const Case& c : cases) {
        r->glow = c.glow;
        render();
        EXPECT_NEAR(atWorld({-0.5f, 0}).r, c.grey, 2) << "opaque, " << c.glow.a;
        EXPECT_NEAR(atWorld({0.5f, 0}).r, c.grey, 2) << "opaque, " << c.glow.a;
    }
}

}  // namespace
