// A play-screen-sized canvas of 50 widgets: layout, pointer routing and drawing off-screen.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <memory>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EmptyGraphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"

using namespace engine;

namespace {

/// The engine's headless renderer when it opens, else a software renderer of our own.
struct Target {
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    bool own = false;
    // If the engine's renderer fails to open, SDL draws into a plain 1280 x 720 surface in memory.
    // The UI is then told that size by hand, and own records which of the two clean-ups the
    // destructor has to run.
    Target() {
        if (Renderer::instance().init(true) && Renderer::instance().sdl()) {
            renderer = Renderer::instance().sdl();
            return;
        }
        surface = SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_RGBA32);
        renderer = SDL_CreateSoftwareRenderer(surface);
        own = true;
        UISystem::setScreenSize(1280, 720);
    }
    ~Target() {
        // This runs before either branch gets rid of the renderer, while the pointer handed to the
        // UI is still valid.
        UISystem::releaseTarget(renderer);
        if (own) {
            // The software renderer draws into the surface, so it has to go first.
            SDL_DestroyRenderer(renderer);
            SDL_FreeSurface(surface);
            UISystem::setScreenSize(0, 0);
        } else {
            Renderer::instance().shutdown();
        }
    }
};

// The scene under test: the constructor builds the widgets once and step plays one frame.
// Scene::setActive and Input are process-wide, so both ends reset them and one benchmark leaves
// nothing behind for the next.
struct Screen {
    Scene scene{"BenchUI"};
    long frame = 0;
    Screen() {
        Log::setPrintLevel(Log::Level::Error);
        Scene::setActive(&scene);
        Input::instance().reset();
        std::uint8_t pixels[16 * 16 * 4];
        for (int i = 0; i < 16 * 16; ++i) {
            // The cast wraps at 256, so the pattern varies: i = 40 gives 280, stored as 24.
            pixels[i * 4 + 0] = static_cast<std::uint8_t>(i * 7);
            pixels[i * 4 + 1] = static_cast<std::uint8_t>(i * 3);
            pixels[i * 4 + 2] = 200;
            pixels[i * 4 + 3] = 255;
        }
        auto sprite = Sprite::create(Texture::fromRGBA(16, 16, pixels, "bench"), {0, 0, 16, 16});
        Node* root = scene.createNode("Canvas");
        root->addComponent<Canvas>();
        auto rect = [&](const std::string& name, Node* parent, Vec2 anchor, Vec2 at, Vec2 size) {
            Node* n = scene.createNode(name, parent);
            auto* r = n->addComponent<RectTransform>();
            r->anchorMin = r->anchorMax = anchor;
            r->sizeDelta = size;
            r->setAnchoredPosition(at);
            return n;
        };
        // 30 icons, 10 labels (two glowing), 8 buttons with labels inside: 50 widgets.
        for (int i = 0; i < 30; ++i) {
            // Ten columns spread from 0 to 1: icon 0 has anchor x 0, icon 9 has 9/9 = 1.
            Node* n = rect("Icon" + std::to_string(i), root, {float(i % 10) / 9, i < 10 ? 1.0f : 0.5f}, {0, -60.0f},
                           {96, 96});
            n->addComponent<Image>()->sprite = sprite;
        }
        for (int i = 0; i < 10; ++i) {
            Node* n = rect("Label" + std::to_string(i), root, {0.5f, 0.2f}, {0, i * 40.0f}, {800, 60});
            auto* t = n->addComponent<Text>();
            t->text = "Total Score: " + std::to_string(i * 1000);
            t->glow = i < 2 ? 0.5f : 0;
        }
        // Each pass adds two widgets, a button and its label, so 30 + 10 + 5 x 2 makes the 50. The
        // touch area comes on top.
        for (int i = 0; i < 5; ++i) {
            Node* n = rect("Button" + std::to_string(i), root, {0.2f * i + 0.1f, 0.1f}, {0, 0}, {240, 90});
            n->addComponent<Image>()->sprite = sprite;
            n->addComponent<Button>()->addListener([] {});
            Node* label = rect("Text", n, {0.5f, 0.5f}, {0, 0}, {220, 80});
            label->addComponent<Text>()->text = "PLAY";
        }
        rect("TouchArea", root, {0, 0}, {300, 300}, {600, 600})->addComponent<EmptyGraphic>();
    }
    ~Screen() {
        // The body runs before the scene member is destroyed, so the active pointer is cleared
        // while the scene still exists.
        Input::instance().reset();
        Scene::setActive(nullptr);
    }
    void step() {
        Time::beginFrame();
        // A finger dragging across the touch area, as the joystick sees in play.
        float x = 100.0f + static_cast<float>(frame % 60) * 5;
        // One drag lasts 60 frames: frame 0 presses at x = 100, frame 59 moves to 395 and lifts
        // there, and frame 60 presses at 100 again.
        Input::instance().queuePointer(frame % 60 == 0 ? PointerPhase::Down : PointerPhase::Move, {x, 800});
        if (frame % 60 == 59) Input::instance().queuePointer(PointerPhase::Up, {x, 800});
        // The events are queued before this call so that they belong to the frame it opens. The
        // counter goes up here, after the tests above have used the old value.
        Input::instance().beginFrame(++frame);
        scene.runStarts();
        scene.runUpdates();
        scene.runLateUpdates();
    }
};

void BM_UpdateAndDrawCanvas(benchmark::State& state) {
    // Declared before the screen, so it is destroyed after it: the scene's sprites and nodes go
    // while the renderer is still open.
    Target target;
    Screen screen;
    for (auto _ : state) {
        screen.step();
        UISystem::draw(screen.scene, target.renderer);
        // SDL batches its draw calls; flushing makes each iteration pay for its own drawing
        // instead of leaving it queued.
        SDL_RenderFlush(target.renderer);
    }
}
BENCHMARK(BM_UpdateAndDrawCanvas)->Unit(benchmark::kMicrosecond);

// Runs the same frames without a Target, so no renderer is opened here and the time covers input,
// updates and layout but no drawing.
void BM_UpdateAndRouteOnly(benchmark::State& state) {
    Screen screen;
    for (auto _ : state) {
        screen.step();
        for (Canvas* c : UISystem::canvases(screen.scene)) UISystem::layout(*c);
    }
}
BENCHMARK(BM_UpdateAndRouteOnly)->Unit(benchmark::kMicrosecond);

}  // namespace
