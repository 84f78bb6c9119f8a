#pragma once
// A scene with one canvas on a fixed-size screen, and a component that logs the pointer events it gets.
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

struct PointerLog : engine::Component, engine::PointerHandler {
    std::vector<std::string> events;
    engine::PointerEvent last;
    void onPointerDown(const engine::PointerEvent& e) override {
        events.push_back("down");
        last = e;
    }
    void onDrag(const engine::PointerEvent& e) override {
        events.push_back("drag");
        last = e;
    }
    void onPointerUp(const engine::PointerEvent& e) override {
        events.push_back("up");
        last = e;
    }
};

struct UIFixture {
    engine::Scene scene{"UITest"};
    engine::Canvas* canvas = nullptr;
    long frameNo = 0;

    explicit UIFixture(int screenW = 1920, int screenH = 1080) {
        engine::Time::reset();
        engine::Log::clear();
        engine::Log::setPrintLevel(engine::Log::Level::Error);
        engine::Scene::setActive(&scene);
        engine::UISystem::setScreenSize(screenW, screenH);
        engine::Input::instance().reset();
        canvas = scene.createNode("Canvas")->addComponent<engine::Canvas>();
    }
    ~UIFixture() {
        engine::Input::instance().reset();
        engine::UISystem::setScreenSize(0, 0);
        engine::Scene::setActive(nullptr);
    }

    /// A rectangle under parent (the canvas when null).
    engine::RectTransform* rect(const std::string& name, engine::Vec2 anchorMin, engine::Vec2 anchorMax,
                                engine::Vec2 anchored, engine::Vec2 sizeDelta, engine::Vec2 pivot = {0.5f, 0.5f},
                                engine::Node* parent = nullptr) {
        engine::Node* n = scene.createNode(name, parent ? parent : &canvas->node());
        auto* r = n->addComponent<engine::RectTransform>();
        r->anchorMin = anchorMin;
        r->anchorMax = anchorMax;
        r->sizeDelta = sizeDelta;
        r->pivot = pivot;
        r->setAnchoredPosition(anchored);
        return r;
    }
    /// A centred box of the given size at a canvas position (origin the centre, y up).
    engine::RectTransform* box(const std::string& name, engine::Vec2 at, engine::Vec2 size,
                               engine::Node* parent = nullptr) {
        return rect(name, {0.5f, 0.5f}, {0.5f, 0.5f}, at, size, {0.5f, 0.5f}, parent);
    }

    /// Steps one frame of input (as the frame loop does) and the scene's phases.
    void frame() {
        engine::Time::beginFrame();
        engine::Input::instance().beginFrame(++frameNo);
        scene.runStarts();
        scene.runUpdates();
        scene.runLateUpdates();
        scene.removeDestroyed();
    }
};

/// Canvas coordinates of the script format (origin top-left, y down) for a canvas-space point on
/// a 1920x1080 reference screen.
inline engine::Vec2 scriptPoint(engine::Vec2 canvasPoint) { return {canvasPoint.x + 960, 540 - canvasPoint.y}; }
