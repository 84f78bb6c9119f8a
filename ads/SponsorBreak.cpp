/*
 * Builds a full-screen break out of a canvas, images and labels, then runs it as a component that
 * counts frames down. Open creates the nodes, stores the frame count and the reward callback, and
 * runs the first update itself; after that the frame updates drive it. Both endings, the countdown
 * reaching zero and an early close, go through Close, which destroys the nodes and runs the
 * callback only in the first case. A _framesLeft of zero marks the break as finished.
 */
#include "ads/SponsorBreak.h"

#include "engine/app/Engine.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/HintLabel.h"
#include "ui/SoundControl.h"

namespace game {
namespace {
constexpr int kBreakSortOrder = 900;  // over every screen and panel, under the notices

// Adds a rect pinned to one anchor point of its parent, given as a fraction: {0.5, 0.5} is the
// middle, {1, 1} the corner from which the close button is offset by -90 on both axes.
engine::RectTransform* place(engine::Node* node, engine::Vec2 anchor, engine::Vec2 position, engine::Vec2 size) {
    auto* rt = node->addComponent<engine::RectTransform>();
    rt->anchorMin = rt->anchorMax = anchor;
    rt->sizeDelta = size;
    rt->setAnchoredPosition(position);
    return rt;
}

engine::Text* label(engine::Scene& scene, engine::Node* parent, const std::string& text, engine::Vec2 position,
                    engine::Vec2 size, float fontSize, engine::Color color) {
    engine::Node* node = scene.createNode("Text", parent);
    place(node, {0.5f, 0.5f}, position, size);
    auto* t = node->addComponent<engine::Text>();
    t->text = text;
    t->fontSize = fontSize;
    t->color = color;
    t->font = "Fonts/pixel";
    t->raycastTarget = false;
    return t;
}
}  // namespace

SponsorBreak* SponsorBreak::Open(const std::string& caption, int frames, std::function<void()> onEarned) {
    engine::Scene* scene = engine::Scene::active();
    if (!scene) return nullptr;
    engine::Node* root = scene->createNode("SponsorBreak");
    root->addComponent<engine::Canvas>()->sortOrder = kBreakSortOrder;
    engine::Node* shade = scene->createNode("Shade", root);
    auto* shadeRect = place(shade, {0, 0}, {0, 0}, {0, 0});
    // Spreading the anchors from {0, 0} to {1, 1} stretches the shade over its whole parent, so
    // its own size can stay zero.
    shadeRect->anchorMax = {1, 1};
    shade->addComponent<engine::Image>()->color = {0.06f, 0.07f, 0.1f, 1};  // takes every tap

    engine::Node* logo = scene->createNode("Logo", root);
    place(logo, {0.5f, 0.5f}, {0, 290}, {1000, 250});
    auto* logoImage = logo->addComponent<engine::Image>();
    logoImage->sprite = engine::Sprite::loadResource("Images/UI/Menu/logo:logo");
    logoImage->preserveAspect = true;
    logoImage->raycastTarget = false;

    engine::Node* card = scene->createNode("Card", root);
    place(card, {0.5f, 0.5f}, {0, -110}, {1040, 440});
    auto* cardImage = card->addComponent<engine::Image>();
    cardImage->sprite = engine::Sprite::loadResource("Images/UI/Panels/panel:panel_large");
    cardImage->raycastTarget = false;
    label(*scene, card, caption, {0, 140}, {980, 80}, 56, {0.98f, 0.95f, 0.21f, 1});
    label(*scene, card, "A word from the jungle outpost:\nthe Gritmarch squad thanks you for playing!", {0, 10},
          {980, 140}, 36, {1, 1, 1, 1});
    // It sits on the root, so Close can take the whole break down through node().
    auto* self = root->addComponent<SponsorBreak>();
    self->_countdown = label(*scene, card, "", {0, -130}, {980, 70}, 44, {0.6f, 0.9f, 0.5f, 1});
    // Closing early, in the words of the controls in use; touch has a button of its own.
    engine::Text* hint = label(*scene, root, "", {0, -470}, {1200, 50}, 28, {0.7f, 0.7f, 0.75f, 1});
    auto* hintForm = hint->node().addComponent<HintLabel>();
    hintForm->keys = "Esc: close without reward";
    hintForm->pad = "B: close without reward";
    hintForm->touch = "X: close without reward";
    hint->text = HintLabel::For(hintForm->keys, hintForm->pad, hintForm->touch);
    engine::Node* close = scene->createNode("ButtonCloseBreak", root);
    place(close, {1, 1}, {-90, -90}, {120, 120});
    close->addComponent<engine::Image>()->sprite = engine::Sprite::loadResource("Images/UI/Buttons/buttons:close");
    auto* closeButton = close->addComponent<engine::Button>();
    closeButton->pressedSprite = engine::Sprite::loadResource("Images/UI/Buttons/buttons:close_pressed");
    closeButton->navigable = false;  // Escape and pad B do this; the arrows keep off it
    ButtonUtils::AddAction(closeButton, [self] {
        // A press after the break has ended does nothing, because Close sets _framesLeft to 0.
        if (self->_framesLeft > 0) self->Close(false);
    });
    self->_framesLeft = frames;
    self->_onEarned = std::move(onEarned);
    self->update();  // the countdown shows from the first frame
    return self;
}

void SponsorBreak::update() {
    if (_framesLeft <= 0) return;
    // The break is watched or it is not: its countdown waits while the window is away.
    if (engine::Engine::instance().applicationAway()) return;
    auto& input = engine::Input::instance();
    // Checked before the countdown, so closing on the last frame gives no reward.
    if (input.getButtonDown("Cancel") || input.getButtonDown("Back")) {
        Close(false);
        return;
    }
    // Rounds up: 240 frames show 4, 181 still 4, 180 show 3, and the last frame shows 1, never 0.
    const int seconds = (_framesLeft + 59) / 60;
    // _shownSeconds starts at -1, so the first pass writes the text; later ones write it only when
    // the second changes.
    if (seconds != _shownSeconds && _countdown) {
        _shownSeconds = seconds;
        _countdown->text = "Reward in " + std::to_string(seconds);
    }
    if (--_framesLeft == 0) Close(true);
}

void SponsorBreak::Close(bool earned) {
    _framesLeft = 0;
    // Taken out of the component first, so the callback no longer depends on it once the node is
    // destroyed.
    auto reward = std::move(_onEarned);
    node().scene()->destroy(&node());
    if (earned && reward) reward();
}

}  // namespace game
