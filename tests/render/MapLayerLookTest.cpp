// A map's tile layers drawn as Tiled shows them: a tinted, half-transparent layer comes out as
// the plain layer's pixels times its tint and opacity, an offset layer moved by its offset, and a
// hidden layer not at all. Each frame is compared pixel by pixel with one of the plain map.
#include "tests/render/RenderFixture.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "map/MapRegistry.h"
#include "map/TMXMap.h"

using namespace engine;
using namespace rendertest;

namespace {

class MapLayerLook : public FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        game::registerMapComponents();
        // Two 16-pixel tiles: one of four colour quarters, one white.
        std::vector<RGBA> px;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 32; ++x)
                px.push_back(x >= 16 ? kWhite : y < 8 ? (x < 8 ? kRed : kGreen) : (x < 8 ? kBlue : RGBA{200, 100, 50}));
        writePng(root_ / "Maps/tiles.png", 32, 16, px);
    }

    /// Draws a 12 x 6 map of 16-pixel tiles (one tile a 0.16 units) whose single layer carries
    /// attributes, under a hidden layer that would cover it white; returns the frame.
    std::vector<std::uint8_t> draw(const std::string& attributes) {
        std::string cells, white;
        for (int i = 0; i < 72; ++i) {
            cells += std::string(i % 7 == 3 ? "0" : "1") + (i + 1 < 72 ? "," : "");
            white += std::string("2") + (i + 1 < 72 ? "," : "");
        }
        const std::string text =
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<map version=\"1.8\" orientation=\"orthogonal\" width=\"12\" "
            "height=\"6\" tilewidth=\"16\" tileheight=\"16\">\n"
            " <tileset firstgid=\"1\" name=\"t\" tilewidth=\"16\" tileheight=\"16\" tilecount=\"2\" columns=\"2\">\n"
            "  <image source=\"tiles.png\" width=\"32\" height=\"16\"/>\n </tileset>\n"
            " <layer id=\"1\" name=\"art\" width=\"12\" height=\"6\"" +
            attributes + "><data encoding=\"csv\">" + cells +
            "</data></layer>\n"
            " <group id=\"3\" name=\"notes\" opacity=\"0.5\" visible=\"0\">\n"
            "  <layer id=\"2\" name=\"cover\" width=\"12\" height=\"6\"><data encoding=\"csv\">" +
            white + "</data></layer>\n </group>\n</map>\n";
        scene_ = std::make_unique<Scene>("RenderTest");
        Scene::setActive(scene_.get());
        cameraNode_ = scene_->createNode("Main Camera");
        cameraNode_->setLocalPosition({0.96f, 0.48f, -10});
        camera_ = cameraNode_->addComponent<Camera>();
        Node* node = scene_->createNode("Map");
        auto* map = node->addComponent<TMXMap>();
        map->levelText = text;
        map->levelFile = root_ / "Maps/look.tmx";
        map->Init();
        render();
        return frame_;
    }
};

}  // namespace

TEST_F(MapLayerLook, TintOpacityOffsetAndHiddenLayersDrawAsTiledShowsThem) {
    const std::vector<std::uint8_t> plain = draw("");
    ASSERT_GT(std::count_if(plain.begin(), plain.end(), [](std::uint8_t b) { return b == 255; }), 20000);
    // Nothing of the hidden white layer shows over the plain one.
    for (std::size_t i = 0; i < plain.size(); i += 4)
        ASSERT_FALSE(plain[i] == 255 && plain[i + 1] == 255 && plain[i + 2] == 255);

    // Tinted #ff8040 (alpha ff) at half opacity over the black background.
    const std::vector<std::uint8_t> tinted = draw(" opacity=\"0.5\" tintcolor=\"#ff8040\"");
    ASSERT_EQ(tinted.size(), plain.size());
    const float factor[3] = {1.0f * 0.5f, 128.0f / 255.0f * 0.5f, 64.0f / 255.0f * 0.5f};
    int worst = 0;
    for (std::size_t i = 0; i < plain.size(); i += 4)
        for (int c = 0; c < 3; ++c)
            worst = std::max(worst, std::abs(int(tinted[i + std::size_t(c)]) -
                                             int(std::lround(plain[i + std::size_t(c)] * factor[c]))));
    EXPECT_LE(worst, 2);  // rounding of the colour and alpha mods

    // Offset by 2 tiles right and 1 down: at 100 pixels a unit, 32 and 16 output pixels.
    const std::vector<std::uint8_t> moved = draw(" offsetx=\"32\" offsety=\"16\"");
    int differing = 0;
    for (int y = 0; y + 16 < 720; ++y)
        for (int x = 0; x + 32 < 1280; ++x) {
            const std::size_t from = (std::size_t(y) * 1280 + std::size_t(x)) * 4,
                              to = (std::size_t(y + 16) * 1280 + std::size_t(x + 32)) * 4;
            differing += std::memcmp(&plain[from], &moved[to], 4) != 0;
        }
    EXPECT_EQ(differing, 0);
}
