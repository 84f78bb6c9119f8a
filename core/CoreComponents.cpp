/*
 * Makes three components creatable by name from data and binds the level display's references to
 * keys of the same names.
 */
#include "core/CoreComponents.h"

#include "core/GameManager.h"
#include "core/GamePlay.h"
#include "core/Prefabs.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace game {

void registerCoreComponents() {
    // No fields are bound: start() fills the score, ground masks and level script itself.
    engine::defineComponent<GameManager>("GameManager");
    engine::defineComponent<GamePlay>("GamePlay")
        .field("powerUp", &GamePlay::powerUp)
        .field("buttonPause", &GamePlay::buttonPause)
        .field("panelReady", &GamePlay::panelReady)
        .field("panelPause", &GamePlay::panelPause)
        .field("panelOver", &GamePlay::panelOver)
        .field("panelClear", &GamePlay::panelClear)
        .field("heathIcons", &GamePlay::heathIcons);
    engine::defineComponent<Prefabs>("Prefabs");
}

}  // namespace game
