// One headless frame of 200 sprites (a mix of turned, mirrored and tinted ones) into the
// off-screen 1280x720 target, as a level's busiest moments draw.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"

using namespace engine;

static void BM_RenderSprites(benchmark::State& state) {
    // Must come before init() starts SDL; the final 0 leaves a driver already set in the
    // environment in place.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    Log::setPrintLevel(Log::Level::Error);
    if (!Renderer::instance().init(true)) {
        state.SkipWithError("no renderer");
        return;
    }
    {
        // The block ends the lives of the scene and the local texture and sprite handles before
        // shutdown() below.
        Scene scene("Bench");
        Scene::setActive(&scene);
        scene.createNode("Camera")->addComponent<Camera>();
        // A 64 x 64 sheet of 16 x 16 sprites at 25 pixels a unit, like the game's art.
        std::vector<std::uint8_t> pixels(64 * 64 * 4);
        for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = std::uint8_t((i * 37) % 251);
        auto tex = Texture::fromRGBA(64, 64, pixels.data(), "bench");
        std::vector<std::shared_ptr<Sprite>> sprites;
        // Sprite 6 is cut from x = 2 x 16 = 32, y = 1 x 16 = 16; at 25 pixels a unit it is 0.64
        // units wide.
        for (int k = 0; k < 16; ++k)
            sprites.push_back(Sprite::create(tex, {float(k % 4) * 16, float(k / 4) * 16, 16, 16}, {0.5f, 0}, 25));
        const int count = int(state.range(0));
        for (int i = 0; i < count; ++i) {
            Node* n = scene.createNode("S");
            // Twenty to a row; 200 sprites make ten rows, from y = -3.4 to 2.9, spread over seven
            // depths.
            n->setLocalPosition({float(i % 20) * 0.6f - 6, float(i / 20) * 0.7f - 3.4f, float(i % 7) * 0.1f});
            // The three variations use different divisors, so they combine: sprite 60 is mirrored,
            // turned and tinted, sprite 61 is none of these.
            if (i % 3 == 0) n->setLocalScale({-1, 1, 1});
            if (i % 5 == 0) n->setLocalEulerAngles({0, 0, float(i * 7)});
            auto* r = n->addComponent<SpriteRenderer>();
            r->sprite = sprites[size_t(i) % sprites.size()];
            if (i % 4 == 0) r->color = {1, 0.8f, 0.8f, 0.7f};
        }
        for (auto _ : state) {
            Renderer::instance().render(scene);
            benchmark::ClobberMemory();
        }
        state.counters["drawn"] = Renderer::instance().lastDrawCount();
        Scene::setActive(nullptr);
    }
    Renderer::instance().shutdown();
}
// The run with 0 sprites gives the cost of an empty frame, to set against the one with 200.
BENCHMARK(BM_RenderSprites)->Arg(0)->Arg(200)->Unit(benchmark::kMillisecond);
