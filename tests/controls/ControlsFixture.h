#pragma once
// A 1920x1080 screen with one canvas, a joystick whose base and stick rest at the canvas centre,
// and helpers that hand the joystick pointer events at canvas-space points (origin the centre, y up).
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "controls/ControlsRegistry.h"
#include "controls/DigitButtonController.h"
#include "controls/DigitJoystick.h"
#include "controls/DigitalInput.h"
#include "controls/NoImageGraphics.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

struct ControlsFixture : ::testing::Test {
    engine::Scene scene{"ControlsUnit"};
    engine::Canvas* canvas = nullptr;
    long frameNo = 0;

    void SetUp() override {
        engine::Time::reset();
        engine::Log::clear();
        engine::Log::setPrintLevel(engine::Log::Level::Error);
        engine::Scene::setActive(&scene);
        engine::UISystem::setScreenSize(1920, 1080);
        engine::Input::instance().reset();
        game::DigitalInput::ResetForTests();
        game::DigitButtonController::ResetForTests();
        canvas = scene.createNode("Canvas")->addComponent<engine::Canvas>();
    }
    void TearDown() override {
        // The scene's objects go first: their joysticks unregister from the registry on the way out.
        for (auto& root : std::vector<std::shared_ptr<engine::Node>>(scene.roots())) scene.destroy(root.get());
        scene.removeDestroyed();
        engine::Input::instance().reset();
        engine::UISystem::setScreenSize(0, 0);
        game::DigitButtonController::ResetForTests();
        game::DigitalInput::ResetForTests();
        engine::Scene::setActive(nullptr);
    }

    /// One frame in the engine's order: input, starts, updates, late updates, removal.
    void frame() {
        engine::Time::beginFrame();
        engine::Input::instance().beginFrame(++frameNo);
        scene.runStarts();
        scene.runUpdates();
        scene.runRoutines();
        scene.runLateUpdates();
        scene.removeDestroyed();
    }

    engine::RectTransform* rect(const std::string& name, engine::Node* parent, engine::Vec2 size,
                                engine::Vec2 anchorMin = {0.5f, 0.5f}, engine::Vec2 anchorMax = {0.5f, 0.5f}) {
        engine::Node* n = scene.createNode(name, parent ? parent : &canvas->node());
        auto* r = n->addComponent<engine::RectTransform>();
        r->anchorMin = anchorMin;
        r->anchorMax = anchorMax;
        r->sizeDelta = size;
        r->setAnchoredPosition({0, 0});
        return r;
    }

    /// A touch area over the whole canvas with a base and a stick resting at its centre. The
    /// settings run before the joystick wakes.
    game::DigitJoystick* makeJoystick(const std::function<void(game::DigitJoystick&)>& configure = {}) {
        auto* area = rect("JoystickArea", nullptr, {0, 0}, {0, 0}, {1, 1});
        area->node().addComponent<game::NoImageGraphics>();
        auto* base = rect("Base", &area->node(), {280, 280});
        base->node().addComponent<engine::Image>()->raycastTarget = false;
        auto* stick = rect("Stick", &area->node(), {130, 130});
        auto* stickImage = stick->node().addComponent<engine::Image>();
        stickImage->raycastTarget = false;
        auto joystick = std::make_shared<game::DigitJoystick>();
        joystick->JoystickBase = &base->node();
        joystick->Stick = stickImage;
        if (configure) configure(*joystick);
        area->node().attach(joystick);
        return joystick.get();
    }

    /// A pointer event at a canvas-space point of the 1920x1080 screen.
    engine::PointerEvent at(engine::Vec2 canvasPoint) const {
        engine::PointerEvent e;
        e.position = {canvasPoint.x + 960, 540 - canvasPoint.y};
        e.canvasPosition = canvasPoint;
        e.canvas = canvas;
        return e;
    }

    static engine::Vec2 axes(const game::DigitJoystick& j) {
        return {j.HorizintalAxis()->Value, j.VerticalAxis()->Value};
    }
    static engine::RectTransform* rectOf(engine::Node* n) { return n->getComponent<engine::RectTransform>(); }
    static engine::RectTransform* rectOf(engine::Component* c) { return rectOf(&c->node()); }
};
