// Meshes with a material: the mesh's texture coordinates start at the texture's lower left, and
// a texture offset scrolls a tiling texture with wrap-around.
#include "tests/render/RenderFixture.h"

#include "engine/render/MeshRenderer.h"
#include "engine/render/UvWrap.h"

using namespace engine;
using namespace rendertest;

namespace {

float area(const std::vector<WrapVertex>& v, const std::vector<int>& idx, bool inUv) {
    float sum = 0;
    for (size_t i = 0; i + 2 < idx.size(); i += 3) {
        auto p = [&](int k) {
            const WrapVertex& w = v[size_t(idx[i + size_t(k)])];
            return inUv ? w.uv : w.pos;
        };
        Vec2 a = p(0), b = p(1), c = p(2);
        sum += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
    }
    return sum;
}

TEST(UvWrap, CutsTrianglesAtWholeRepeatsAndKeepsTheirArea) {
    struct Case {
        const char* name;
        WrapVertex a, b, c;
        size_t minPieces;
    };
    const Case cases[] = {
        {"inside one repeat", {{0, 0}, {0.1f, 0.1f}}, {{4, 0}, {0.9f, 0.1f}}, {{0, 4}, {0.1f, 0.9f}}, 1},
        {"exactly the unit square's half", {{0, 0}, {0, 0}}, {{1, 0}, {1, 0}}, {{1, 1}, {1, 1}}, 1},
        {"scrolled by a quarter", {{0, 0}, {0.25f, 0}}, {{1, 0}, {1.25f, 0}}, {{1, 1}, {1.25f, 1}}, 2},
        {"negative and across four repeats",
         {{0, 0}, {-0.5f, -0.5f}},
         {{3, 0}, {2.5f, -0.5f}},
         {{0, 3}, {-0.5f, 2.5f}},
         6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<WrapVertex> v;
        std::vector<int> idx;
        appendWrappedTriangle(c.a, c.b, c.c, v, idx);
        EXPECT_GE(idx.size() / 3, c.minPieces);
        for (const WrapVertex& w : v) {
            EXPECT_GE(w.uv.x, 0);
            EXPECT_LE(w.uv.x, 1);
            EXPECT_GE(w.uv.y, 0);
            EXPECT_LE(w.uv.y, 1);
        }
        std::vector<WrapVertex> whole{c.a, c.b, c.c};
        EXPECT_NEAR(area(v, idx, false), area(whole, {0, 1, 2}, false), 1e-3);
        // Cutting never changes how much texture a piece shows.
        EXPECT_NEAR(area(v, idx, true), area(whole, {0, 1, 2}, true), 1e-4);
    }
    // The pieces' texture coordinates follow their positions (here the map is uv = pos / 4 + 0.75).
    std::vector<WrapVertex> v;
    std::vector<int> idx;
    appendWrappedTriangle({{0, 0}, {0.75f, 0.75f}}, {{4, 0}, {1.75f, 0.75f}}, {{0, 4}, {0.75f, 1.75f}}, v, idx);
    for (const WrapVertex& w : v) {
        // Equal up to whole repeats (a point on a cut reads 1 in one piece and 0 in the next).
        float du = w.uv.x - (w.pos.x / 4 + 0.75f), dv = w.uv.y - (w.pos.y / 4 + 0.75f);
        EXPECT_NEAR(du, std::round(du), 1e-4) << w.pos.x << "," << w.pos.y;
        EXPECT_NEAR(dv, std::round(dv), 1e-4) << w.pos.x << "," << w.pos.y;
    }
}

// SDL's software triangle filler maps texture coordinates onto texels 0 to w - 1 instead of 0 to w,
// off by up to one texel across a triangle; GPU backends are exact. The images below are wide
// enough that this never changes which colour band a sample point lands in.
class MeshDrawTest : public FrameTest {
protected:
    /// Bands of 16 texels, left to right (columns) or top to bottom (rows).
    static std::shared_ptr<Texture> bands(std::vector<RGBA> colours, bool vertical) {
        int n = int(colours.size()) * 16;
        std::vector<RGBA> px;
        for (int i = 0; i < n; ++i) px.push_back(colours[size_t(i / 16)]);
        return vertical ? texture(1, n, px) : texture(n, 1, px);
    }
    /// One quad from (-2, -1) to (2, 1) with texture coordinates over the whole texture, in the
    /// corner order of the map builder (bottom-left, top-left, bottom-right, top-right).
    MeshRenderer* quad(std::shared_ptr<Texture> tex) {
        auto mesh = std::make_shared<Mesh>();
        mesh->vertices = {{-2, -1, 0}, {-2, 1, 0}, {2, -1, 0}, {2, 1, 0}};
        mesh->uv = {{0, 0}, {0, 1}, {1, 0}, {1, 1}};
        mesh->triangles = {0, 2, 1, 2, 3, 1};
        mesh->normals.assign(4, {0, 0, -1});
        auto* r = scene_->createNode("Layer")->addComponent<MeshRenderer>();
        r->mesh = mesh;
        r->material->mainTexture = std::move(tex);
        return r;
    }
};

TEST_F(MeshDrawTest, TextureOffsetScrollsWithWrapAround) {
    // Four columns of colour, left to right; each column shows one world unit of the quad.
    auto* r = quad(bands({kRed, kGreen, kBlue, kWhite}, false));
    struct Case {
        Vec2 offset;
        RGBA columns[4];
    };
    const Case cases[] = {
        {{0, 0}, {kRed, kGreen, kBlue, kWhite}},        {{0.25f, 0}, {kGreen, kBlue, kWhite, kRed}},
        {{1.5f, 0}, {kBlue, kWhite, kRed, kGreen}},     {{-0.25f, 0}, {kWhite, kRed, kGreen, kBlue}},
        {{0.25f, 3.5f}, {kGreen, kBlue, kWhite, kRed}},  // v wraps too; a 1-row image looks alike
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "offset " << c.offset.x << ", " << c.offset.y);
        r->material->textureOffset = c.offset;
        render();
        for (int col = 0; col < 4; ++col)
            for (float y : {-0.8f, 0.0f, 0.8f}) EXPECT_EQ(atWorld({-1.5f + float(col), y}), c.columns[col]) << col;
        EXPECT_EQ(atWorld({2.2f, 0}), kBlack);
    }
}

TEST_F(MeshDrawTest, TextureOriginIsTheLowerLeftAndVScrollsUp) {
    // Top row red, bottom row green.
    auto* r = quad(bands({kRed, kGreen}, true));
    render();
    EXPECT_EQ(atWorld({0, 0.5f}), kRed);
    EXPECT_EQ(atWorld({0, -0.5f}), kGreen);
    r->material->textureOffset = {0, 0.5f};
    render();
    EXPECT_EQ(atWorld({0, 0.5f}), kGreen);
    EXPECT_EQ(atWorld({0, -0.5f}), kRed);
    // A texture scale of one cell with an offset picks a cell, as sheet animators do.
    r->material->textureScale = {1, 0.5f};
    r->material->textureOffset = {0, 0.5f};
    render();
    EXPECT_EQ(atWorld({0, 0.5f}), kRed);
    EXPECT_EQ(atWorld({0, -0.5f}), kRed);
}

TEST_F(MeshDrawTest, MaterialColourAndNodeTransformApply) {
    camera_->background = {0, 0, 1, 1};
    auto* r = quad(texture(1, 1, {kWhite}));
    r->material->color = {1, 0, 0, 1};
    r->node().setLocalPosition({3, 1, 0});
    r->node().setLocalScale({0.5f, 0.5f, 1});
    render();
    EXPECT_EQ(atWorld({3.9f, 1.4f}), kRed);
    EXPECT_EQ(atWorld({2.1f, 0.6f}), kRed);
    EXPECT_EQ(atWorld({4.1f, 1}), kBlue);
    EXPECT_EQ(atWorld({0, 0}), kBlue);
    // Meshes and sprites share one z order.
    r->node().setLocalPosition({0, 0, 1});
    auto* front = scene_->createNode("Front")->addComponent<MeshRenderer>();
    front->mesh = r->mesh;
    front->material = Material::create(texture(1, 1, {kGreen}));
    render();
    EXPECT_EQ(atWorld({0, 0}), kGreen);
}

}  // namespace

// A tile row as the map builder makes it: one quad a tile, drawn as rectangle copies. At any
// sub-pixel camera position the tiles meet without a gap, and tiles past the edges cost nothing
// but still leave the visible part whole.
TEST_F(MeshDrawTest, TileRowLeavesNoSeamsAtFractionalPositions) {
    auto mesh = std::make_shared<Mesh>();
    const int tiles = 30;  // 0.64 units each, from x = -9.6 to 9.6: wider than the view
    for (int i = 0; i < tiles; ++i) {
        // Shared edges computed alike, as the map builder does from its tile grid.
        const float x0 = -9.6f + 0.64f * float(i), x1 = -9.6f + 0.64f * float(i + 1);
        const int at = int(mesh->vertices.size());
        mesh->vertices.insert(mesh->vertices.end(), {{x0, -0.32f, 0}, {x0, 0.32f, 0}, {x1, -0.32f, 0}, {x1, 0.32f, 0}});
        mesh->uv.insert(mesh->uv.end(), {{0, 0}, {0, 1}, {1, 0}, {1, 1}});
        mesh->triangles.insert(mesh->triangles.end(), {at, at + 2, at + 1, at + 2, at + 3, at + 1});
    }
    mesh->normals.assign(mesh->vertices.size(), {0, 0, -1});
    auto* r = scene_->createNode("Row")->addComponent<MeshRenderer>();
    r->mesh = mesh;
    r->material->mainTexture = texture(4, 4, std::vector<RGBA>(16, kGreen));
    for (float cameraX : {0.0f, 0.003f, 0.0137f, 0.505f, -0.2468f}) {
        SCOPED_TRACE(::testing::Message() << "camera x " << cameraX);
        cameraNode_->setLocalPosition({cameraX, 0, -10});
        render();
        int gaps = 0;
        for (int x = 0; x < 1280; ++x) gaps += at(x, 360) != kGreen;
        EXPECT_EQ(gaps, 0);
        EXPECT_EQ(at(640, 360 - 40), kBlack);  // above the row
    }
}

// Quads are drawn exactly as the triangle pairs they stand for, upright (as rectangle copies) and
// turned (as triangles), flipped corner sets included.
TEST_F(MeshDrawTest, QuadsDrawAsTheirTriangles) {
    std::vector<RGBA> px;
    for (int i = 0; i < 64; ++i) px.push_back(i % 3 == 0 ? kRed : i % 3 == 1 ? kGreen : kBlue);
    const auto tex = texture(8, 8, px);
    auto quads = std::make_shared<Mesh>();
    quads->quadCorners = {{Vec2{0, 0}, {0, 1}, {1, 0}, {1, 1}},
                          {Vec2{0.5f, 0}, {0.5f, 0.5f}, {0, 0}, {0, 0.5f}},
                          {Vec2{0, 1}, {1, 1}, {0, 0}, {1, 0}}};
    // Uneven grid lines at fractional pixels; cells left empty between the quads.
    for (int i = 0; i <= 10; ++i) quads->gridX.push_back(-4.5f + 0.997f * float(i) + 0.013f * float(i * i % 7));
    for (int i = 0; i <= 5; ++i) quads->gridY.push_back(2.2f - 0.81f * float(i) - 0.017f * float(i * i % 5));
    for (std::uint32_t i = 0; i < 9; ++i) quads->quads.push_back({i, (i * 3) % 5, i % 3});
    const auto triangles = std::make_shared<Mesh>(quads->triangulated());
    auto* r = scene_->createNode("Layer")->addComponent<MeshRenderer>();
    r->material->mainTexture = tex;
    struct Case {
        float degrees;
        Vec2 camera;
    };
    for (const Case& c : {Case{0, {0, 0}}, Case{0, {0.0137f, -0.2468f}}, Case{30, {0.3f, 0.1f}}}) {
        SCOPED_TRACE(::testing::Message() << "turned " << c.degrees);
        cameraNode_->setLocalPosition({c.camera.x, c.camera.y, -10});
        r->node().setRotation(c.degrees);
        r->mesh = triangles;
        render();
        const std::vector<std::uint8_t> expected = frame_;
        r->mesh = quads;
        render();
        EXPECT_TRUE(frame_ == expected);
        EXPECT_GT(std::count(frame_.begin(), frame_.end(), 255), 1000);  // something was drawn
    }
}

// A mesh cut into chunks draws only the chunks the view touches, and exactly the picture the
// same quads draw without chunks: at the grid's edges, far out, at fractional positions, turned
// and mirrored.
TEST_F(MeshDrawTest, ChunkedQuadsDrawWhatAllQuadsDraw) {
    std::vector<RGBA> px;
    for (int i = 0; i < 64; ++i) px.push_back(i % 3 == 0 ? kRed : i % 3 == 1 ? kGreen : kBlue);
    const auto tex = texture(8, 8, px);
    // 300 x 40 cells of 0.3 units, most of them filled, grouped in chunks of 7 x 5 cells.
    constexpr std::uint32_t kColumns = 300, kRows = 40, kChunkColumns = 7, kChunkRows = 5;
    auto chunked = std::make_shared<Mesh>();
    chunked->quadCorners = {{Vec2{0, 0}, {0, 1}, {1, 0}, {1, 1}}, {Vec2{0.5f, 0}, {0.5f, 0.5f}, {0, 0}, {0, 0.5f}}};
    for (std::uint32_t i = 0; i <= kColumns; ++i) chunked->gridX.push_back(-20.0f + 0.3f * float(i));
    for (std::uint32_t i = 0; i <= kRows; ++i) chunked->gridY.push_back(6.0f - 0.3f * float(i));
    MeshChunks& ch = chunked->chunks;
    ch = {kChunkColumns, kChunkRows, (kColumns + kChunkColumns - 1) / kChunkColumns, kRows / kChunkRows, {}};
    for (std::uint32_t i = 0; i < ch.across; ++i)
        for (std::uint32_t j = 0; j < ch.down; ++j) {
            ch.start.push_back(std::uint32_t(chunked->quads.size()));
            for (std::uint32_t x = i * kChunkColumns; x < std::min(kColumns, (i + 1) * kChunkColumns); ++x)
                for (std::uint32_t y = j * kChunkRows; y < (j + 1) * kChunkRows; ++y)
                    if ((x * 7 + y * 3) % 5 != 0) chunked->quads.push_back({x, y, (x + y) % 2});
        }
    ch.start.push_back(std::uint32_t(chunked->quads.size()));
    ASSERT_TRUE(ch.fits(chunked->quads.size()));
    auto whole = std::make_shared<Mesh>(*chunked);
    whole->chunks = {};

    auto* r = scene_->createNode("Layer")->addComponent<MeshRenderer>();
    r->material->mainTexture = tex;
    struct Case {
        const char* name;
        float degrees;
        Vec2 camera;
        Vec3 scale;
    };
    const Case cases[] = {
        {"the left edge", 0, {-20.0f, 0}, {1, 1, 1}},
        {"mid-grid, fractional", 0, {31.337f, 2.1234f}, {1, 1, 1}},
        {"the top right corner", 0, {70, 6}, {1, 1, 1}},
        {"past the grid", 0, {200, 0}, {1, 1, 1}},
        {"turned", 35, {10, 3}, {1, 1, 1}},
        {"mirrored and shrunk", 0, {-5, 1}, {-0.5f, 0.5f, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cameraNode_->setLocalPosition({c.camera.x, c.camera.y, -10});
        r->node().setRotation(c.degrees);
        r->node().setLocalScale(c.scale);
        r->mesh = whole;
        render();
        const std::vector<std::uint8_t> expected = frame_;
        r->mesh = chunked;
        render();
        EXPECT_TRUE(frame_ == expected);
    }
}
