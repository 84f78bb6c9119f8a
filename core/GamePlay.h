#pragma once
// The in-level display: the four panel flags (each panel's own active flag is the state), the
// pause that drives the global time scale, the life icons and the weapon icon.
#include <vector>

#include "core/GameTypes.h"
#include "engine/core/Component.h"
#include "engine/core/Node.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
class Button;
}  // namespace engine

namespace game {

class GamePlay : public engine::Component {
public:
    ENGINE_COMPONENT(GamePlay)
    static inline GamePlay* Instance = nullptr;

    // The interface objects it shows the game on (other objects of the scene).
    engine::Ref<engine::Image> powerUp;
    engine::Ref<engine::Button> buttonPause;
    engine::Ref<engine::Node> panelReady, panelPause, panelOver, panelClear;
    std::vector<engine::Ref<engine::Node>> heathIcons;

    /// The ready panel still exists and is active.
    bool IsReady() const;
    bool IsPause() const;
    void IsPause(bool on);
    bool IsOver() const;
    void IsOver(bool on);
    bool IsClear() const;
    void IsClear(bool on);
    /// None of the four panels is showing.
    bool IsPlaying() const { return !IsReady() && !IsPause() && !IsOver() && !IsClear(); }

    /// Shows a life icon for each life beyond the current one; opens the game-over panel below 0.
    void UpdateHeath(int heath);
    /// Shows the weapon's icon (M, F, L and S have one; others leave it as it is).
    void UpdatePowerUp(BulletType type);
    /// The power-up sheet's icon index of a weapon, or -1.
    static int IconIndex(BulletType type);

    void start() override;
    void update() override;
    void onApplicationPause(bool paused) override;
    void onDestroy() override;

private:
    /// Closes the pause panel (and a settings panel over it) before another panel opens.
    void ClosePause();
    /// The window went away for an advert shown outside the game after a continue was asked for.
    bool _awayForAdvert = false;
};

}  // namespace game
