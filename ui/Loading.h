#pragma once
// The loading overlay: put over the current screen before every scene change a button makes, it
// shows "Loading" with one to three dots, one more every half second, until the new scene
// replaces it. ChangeScene is the one way buttons leave a scene.
#include <string>

#include "engine/core/Component.h"

namespace engine {
class Button;
class Canvas;
class Scene;
class Text;
}  // namespace engine

namespace game {

class Loading : public engine::Component {
public:
    ENGINE_COMPONENT(Loading)
    engine::Text* textLoading = nullptr;
    float durationChange = 0.5f;  ///< seconds between two changes of the dots

    /// Puts a copy of "UI/Loading" over the scene's canvas (nothing without one).
    static void Show();
    /// The time scale back to 1 (a paused level would freeze the dots and the next screen), the
    /// overlay, then the background load. False, doing nothing, while another change is pending.
    static bool ChangeScene(const std::string& scene);
    /// A level panel's two ways out: menu goes to the mission select, replay starts the current
    /// level again. Either button may be missing.
    static void AddMenuAndReplay(engine::Button* menu, engine::Button* replay);
    /// The scene's own canvas (not a notice or a break that travels between scenes), or nullptr.
    static engine::Canvas* SceneCanvas(engine::Scene& scene);
    /// The text of the overlay showing in the active scene, or empty.
    static std::string ShowingText();

    int Index() const { return index; }
    /// Values of 4 or more become 1; the label shows "Loading" and that many dots.
    void Index(int value);

    void start() override;
    void update() override;

private:
    int index = 1;
    float timeCount = 0;
};

}  // namespace game
