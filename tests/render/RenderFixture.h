/*
 * A test class here builds its world in layers: ContentTest points the shared content root at its
 * own folder and empties the caches, and FrameTest then starts the renderer and makes an active
 * scene with a camera. A test edits that scene, calls render() to draw it and copy the pixels into
 * frame_, and reads them with at() or atWorld(). Those two see the last copied frame, so a scene
 * change needs another render() first.
 */
#pragma once
// Shared set-up of the render tests: fixture images written at run time into a scratch content
// folder, and a headless 1280x720 frame whose pixels the tests read back.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include <SDL.h>
#include <SDL_image.h>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteSheet.h"
#include "engine/resources/ContentRoot.h"
#include "tests/support/LogLines.h"

namespace rendertest {

// Alpha defaults to 255, so three values give an opaque colour; bytes() casts each channel to
// eight bits, so values belong in 0 to 255.
struct RGBA {
    int r = 0, g = 0, b = 0, a = 255;
    bool operator==(const RGBA&) const = default;
};
inline std::ostream& operator<<(std::ostream& o, const RGBA& c) {
    return o << "(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")";
}
constexpr RGBA kRed{255, 0, 0}, kGreen{0, 255, 0}, kBlue{0, 0, 255}, kWhite{255, 255, 255}, kBlack{0, 0, 0};

/// w x h pixels, the top row first.
inline std::vector<std::uint8_t> bytes(const std::vector<RGBA>& pixels) {
    std::vector<std::uint8_t> out;
    for (const RGBA& p : pixels)
        out.insert(out.end(), {std::uint8_t(p.r), std::uint8_t(p.g), std::uint8_t(p.b), std::uint8_t(p.a)});
    return out;
}

inline std::shared_ptr<engine::Texture> texture(int w, int h, const std::vector<RGBA>& pixels) {
    return engine::Texture::fromRGBA(w, h, bytes(pixels).data(), "test");
}

// A failed ASSERT leaves only this helper, and the calling test carries on.
inline void writePng(const std::filesystem::path& file, int w, int h, const std::vector<RGBA>& pixels) {
    std::filesystem::create_directories(file.parent_path());
    auto data = bytes(pixels);
    // The surface borrows the pixels of data instead of copying them, so data has to outlive it.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(data.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(s, nullptr);
    ASSERT_EQ(IMG_SavePNG(s, file.string().c_str()), 0) << IMG_GetError();
    SDL_FreeSurface(s);
}

inline void writeText(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << text;
}

/// A scratch content root, emptied for each test; every resource cache starts empty.
class ContentTest : public ::testing::Test {
protected:
    void SetUp() override {
        previousRoot_ = engine::contentRoot();
        root_ =
            std::filesystem::temp_directory_path() / ("gritmarch-render-" + std::to_string(::getpid()) + "-" +
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an interrupted run with the same process id may have left.
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(root_);
        engine::setContentRoot(root_);
        clearCaches();
        engine::Log::setPrintLevel(engine::Log::Level::Error);
        engine::Log::clear();
    }
    void TearDown() override {
        clearCaches();
        engine::setContentRoot(previousRoot_);
        std::filesystem::remove_all(root_);
    }
    static void clearCaches() {
        engine::SpriteSheet::clearCache();
        engine::Material::clearCache();
        engine::Texture::clearCache();
    }
    std::filesystem::path root_;

private:
    std::filesystem::path previousRoot_;
};

/// A headless frame with a scene and a camera at the origin (100 pixels a unit, centre 640, 360).
class FrameTest : public ContentTest {
protected:
    void SetUp() override {
        ContentTest::SetUp();
        // The final 0 keeps a driver already chosen in the environment. SDL reads the variable
        // when video starts, so this comes before init.
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        ASSERT_TRUE(engine::Renderer::instance().init(true));
        scene_ = std::make_unique<engine::Scene>("RenderTest");
        engine::Scene::setActive(scene_.get());
        cameraNode_ = scene_->createNode("Main Camera");
        cameraNode_->setLocalPosition({0, 0, -10});
        camera_ = cameraNode_->addComponent<engine::Camera>();
    }
    void TearDown() override {
        // The scene is deactivated before it is destroyed, so the active scene never points at a
        // dead object.
        engine::Scene::setActive(nullptr);
        scene_.reset();
        engine::Renderer::instance().shutdown();
        ContentTest::TearDown();
    }
    void render() {
        engine::Renderer::instance().render(*scene_);
        int w = 0, h = 0;
        ASSERT_TRUE(engine::Renderer::instance().readPixels(frame_, w, h));
        frameWidth_ = w;
    }
    // Rows are packed without padding, four bytes a pixel: in a 1280-wide frame (640, 360) starts
    // at byte (360 * 1280 + 640) * 4 = 1845760. Nothing checks the range.
    RGBA at(int x, int y) const {
        const std::uint8_t* p = &frame_[(size_t(y) * size_t(frameWidth_) + size_t(x)) * 4];
        return {p[0], p[1], p[2], p[3]};
    }
    /// The pixel under a world point.
    RGBA atWorld(engine::Vec2 world) const {
        // With the default camera (-0.5, 0) becomes pixel (590, 360); fractions are cut off. The
        // point has to lie inside the view.
        engine::Vec2 p = camera_->worldToPixel(world);
        return at(int(p.x), int(p.y));
    }

    std::unique_ptr<engine::Scene> scene_;
    engine::Node* cameraNode_ = nullptr;
    engine::Camera* camera_ = nullptr;
    std::vector<std::uint8_t> frame_;
    int frameWidth_ = 0;
};

}  // namespace rendertest
