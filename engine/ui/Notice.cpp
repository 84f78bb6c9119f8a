#include "engine/ui/Notice.h"

#include <algorithm>

#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {
Ref<Notice> instance;
constexpr int kNoticeSortOrder = 1000;                                // above every screen, panel and full-screen break
constexpr float kFontSize = 40, kMaxTextWidth = 1700, kPadding = 80;  // canvas units
constexpr float kGlyphWidth = 0.62f;                                  // the font's average advance per line height
}  // namespace

void Notice::show(const std::string& message) {
    Notice* notice = instance.get();
    if (!notice) {
        Scene* scene = Scene::active();
        if (!scene) return;
        Node* root = scene->createNode("Notice");
        root->dontDestroyOnLoad = true;
        root->addComponent<Canvas>()->sortOrder = kNoticeSortOrder;
        notice = root->addComponent<Notice>();
        Node* strip = scene->createNode("Strip", root);
        auto* rt = strip->addComponent<RectTransform>();
        rt->anchorMin = rt->anchorMax = {0.5f, 0};
        rt->pivot = {0.5f, 0};
        rt->sizeDelta = {1100, 96};  // the width follows the text
        rt->setAnchoredPosition({0, 90});
        auto* back = strip->addComponent<Image>();
        back->color = {0.08f, 0.08f, 0.12f, 0.85f};
        back->raycastTarget = false;  // a notice never stands in the way of a tap
        Node* label = scene->createNode("Text", strip);
        auto* lrt = label->addComponent<RectTransform>();
        lrt->anchorMin = {0, 0};
        lrt->anchorMax = {1, 1};
        lrt->sizeDelta = {-40, 0};
        notice->text_ = label->addComponent<Text>();
        notice->text_->fontSize = 40;
        notice->text_->raycastTarget = false;
        instance = Ref<Notice>(notice);
    }
    notice->display(message);
}

void Notice::display(const std::string& message) {
    message_ = message;
    framesLeft_ = kShowFrames;
    if (text_) {
        // A long notice (an address) gets smaller letters rather than running off the screen; the
        // strip is sized from an estimate now and from the drawn text once it has been drawn.
        const float estimate = static_cast<float>(message.size()) * kFontSize * kGlyphWidth;
        text_->fontSize = estimate > kMaxTextWidth ? kFontSize * kMaxTextWidth / estimate : kFontSize;
        text_->text = message;
        fitStrip(std::min(estimate, kMaxTextWidth));
    }
    node().setActive(true);
}

void Notice::fitStrip(float textWidth) {
    if (auto* strip = text_ ? text_->node().parent()->getComponent<RectTransform>() : nullptr)
        strip->sizeDelta.x = std::max(textWidth, 300.0f) + kPadding;
}

std::string Notice::current() {
    Notice* n = instance.get();
    return n && n->framesLeft_ > 0 ? n->message_ : std::string();
}

void Notice::clear() {
    if (Notice* n = instance.get()) {
        n->framesLeft_ = 0;
        n->node().setActive(false);
    }
}

void Notice::update() {
    if (text_ && text_->renderedSize().x > 0) fitStrip(text_->renderedSize().x);
    // Counted in frames, not game time: a notice over a paused game still goes away.
    if (framesLeft_ > 0 && --framesLeft_ == 0) node().setActive(false);
}

void Notice::onDestroy() {
    if (instance.get() == this) instance = Ref<Notice>();
}

}  // namespace engine
