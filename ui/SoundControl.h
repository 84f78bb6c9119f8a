#pragma once
// The one sound player of the application: a looping music track and any number of overlapping
// effects, each addressed by a short name. It lives on a "Sound" object that survives scene loads.
#include <map>
#include <memory>
#include <string>

#include "core/BaseBehaviour.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"

namespace engine {
class Button;
}

namespace game {

class SoundControl : public BaseBehaviour {
public:
    ENGINE_COMPONENT(SoundControl)
    /// The player, created with its "Sound" object on first use.
    static SoundControl* Instance();
    static void PlayBG(const std::string& bg);
    static engine::AudioSource* PlayFX(const std::string& fx, int loop);
    static void PlayButton() { PlayFX("Button", 1); }
    static void PauseBG();
    static void ResumeBG();

    static void InitClips();
    static void LoadClip(const std::string& name);
    static std::shared_ptr<engine::AudioClip> LoadBGClip(const std::string& name);
    static std::shared_ptr<engine::AudioClip> LoadFxClip(const std::string& name);

    /// The clip table: "BG/Title" ... "FX/PowerUp", in load order.
    static const char* const kClipKeys[18];
    static inline std::map<std::string, std::shared_ptr<engine::AudioClip>> listClips;

    void start() override;
    void _PLayBG(const std::string& bg);
    engine::AudioSource* _PlayFX(const std::string& fx, int loopCount);

    engine::AudioSource* bgMusic = nullptr;

    /// Forgets the player (a test starting from nothing).
    static void ResetForTests() {
        _instance.reset();
        listClips.clear();
    }

private:
    static inline engine::Ref<SoundControl> _instance;
};

/// Binds every button of the game: each click plays the button sound, then runs the action.
struct ButtonUtils {
    static void AddAction(engine::Button* button, std::function<void()> action);
};

}  // namespace game
