// The frame loop's phases as the engine runs them: what input makes starts on the next frame.
#include <gtest/gtest.h>

#include "engine/app/Engine.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/ui/PointerEvents.h"

using namespace engine;

namespace {
struct Late : Component {
    int starts = 0, updates = 0;
    void start() override { ++starts; }
    void update() override { ++updates; }
};

// A touch area whose press makes an object, as a button that opens a panel does.
struct Maker : Component, PointerHandler {
    Late* made = nullptr;
    void onPointerDown(const PointerEvent&) override {
        made = node().scene()->createNode("Made")->addComponent<Late>();
    }
};
}  // namespace

TEST(FrameOrder, AnObjectMadeByInputStartsOnTheNextFrame) {
    Engine::registerScene("FrameOrder", [](Scene& s) { s.createNode("Maker")->addComponent<Maker>(); });
    EngineOptions o;
    o.headless = true;
    o.scene = "FrameOrder";
    ASSERT_TRUE(Engine::instance().start(o));
    Engine& e = Engine::instance();
    e.frame();
    Input::instance().queueClick("Maker");
    e.frame();  // the click is read in this frame's input step
    Maker* maker = e.scene()->findPath("Maker")->getComponent<Maker>();
    ASSERT_NE(maker->made, nullptr);
    EXPECT_EQ(maker->made->starts, 0);
    EXPECT_EQ(maker->made->updates, 0);
    e.frame();
    EXPECT_EQ(maker->made->starts, 1);
    EXPECT_EQ(maker->made->updates, 1);
    Engine::instance().stop();
}
