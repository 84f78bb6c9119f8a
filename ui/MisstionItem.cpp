/*
 * Dresses a tile once, at start, from the stored scores; a press then records the level and loads
 * its scene by name.
 */
#include "ui/MisstionItem.h"

#include "core/Utils.h"
#include "engine/app/Engine.h"
#include "engine/core/Node.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/Loading.h"
#include "ui/SoundControl.h"

namespace game {
namespace {
constexpr engine::Color kClosedTint{0.5f, 0.5f, 0.5f, 1};
}

// Level 1 is tested first, so no score is looked up for a level 0.
bool MisstionItem::IsUnlocked() const { return level == 1 || Utils::LevelScore(level - 1) != 0; }

void MisstionItem::start() {
    const std::string number = std::to_string(level);
    if (auto* label = node().getComponentInChildren<engine::Text>()) label->text = "Misstion " + number;
    const bool open = IsUnlocked();
    if (iconLock) {
        iconLock->node().setActive(!open);
        iconLock->color = kClosedTint;
    }
    if (icon) {
        icon->color = open ? engine::Color::white() : kClosedTint;
        icon->sprite = engine::Sprite::loadResource("Images/UI/Mission/mission_" + number);
    }
    // A closed tile gets no listener, so ButtonClicked needs no lock test of its own.
    if (open)
        if (auto* button = node().getComponent<engine::Button>())
            ButtonUtils::AddAction(button, [this] { ButtonClicked(); });
}

void MisstionItem::ButtonClicked() {
    // With a score stored for level 3, tile 4 is open but stops here, before CurrLevel changes.
    if (level > kLastLevel) {
        Utils::Toast("Level Comming Soon");
        return;
    }
    if (engine::Engine::instance().sceneChangePending()) return;
    const std::string scene = "Level_" + std::to_string(level);
    // Set before the load because PanelClear later files the score under CurrLevel.
    Utils::CurrLevel = level;
    Loading::ChangeScene(scene);
}

}  // namespace game
