/*
 * Static calls reach one shared player, which Instance creates when first needed. Music uses a
 * single source kept in bgMusic, while each effect gets its own child object that is destroyed
 * after its playing time. Clips come from listClips, with a direct load as the fallback.
 */
#include "ui/SoundControl.h"

#include "core/Utils.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"

namespace game {

// Each key is both the index into listClips and the path below "Sounds/".
const char* const SoundControl::kClipKeys[18] = {
    "BG/Title",  "BG/Level", "FX/Button",       "FX/Clear",     "FX/Over",   "FX/Run",
    "FX/Damage", "FX/Die",   "FX/Enemy_Bullet", "FX/Explosive", "FX/Finish", "FX/GunF",
    "FX/GunL",   "FX/GunM",  "FX/GunN",         "FX/GunS",      "FX/Jump",   "FX/PowerUp"};

// Returns nullptr when there is no active scene to hold the object; PlayBG and PlayFX then do
// nothing.
SoundControl* SoundControl::Instance() {
    if (SoundControl* s = _instance.get()) return s;
    engine::Scene* scene = engine::Scene::active();
    if (!scene) return nullptr;
    engine::Node* node = scene->createNode("Sound");
    // Filled here so that the sound being asked for finds its clip without waiting for start.
    InitClips();
    auto* player = node->addComponent<SoundControl>();
    _instance = engine::Ref<SoundControl>(player);
    return player;
}

void SoundControl::start() {
    Utils::ChangeSoundVolumn();
    node().dontDestroyOnLoad = true;
    InitClips();
}

void SoundControl::InitClips() {
    listClips.clear();
    for (const char* key : kClipKeys) LoadClip(key);
}

void SoundControl::LoadClip(const std::string& name) {
    listClips[name] = engine::AudioClip::loadResource("Sounds/" + name);
}

// A null table entry counts as absent, so the load is tried again; its result is not put in the
// table.
std::shared_ptr<engine::AudioClip> SoundControl::LoadBGClip(const std::string& name) {
    auto it = listClips.find("BG/" + name);
    if (it != listClips.end() && it->second) return it->second;
    return engine::AudioClip::loadResource("Sounds/BG/" + name);
}

std::shared_ptr<engine::AudioClip> SoundControl::LoadFxClip(const std::string& name) {
    auto it = listClips.find("FX/" + name);
    if (it != listClips.end() && it->second) return it->second;
    return engine::AudioClip::loadResource("Sounds/FX/" + name);
}

void SoundControl::PlayBG(const std::string& bg) {
    if (SoundControl* s = Instance()) s->_PLayBG(bg);
}

engine::AudioSource* SoundControl::PlayFX(const std::string& fx, int loop) {
    SoundControl* s = Instance();
    return s ? s->_PlayFX(fx, loop) : nullptr;
}

// Reads _instance directly, so pausing never creates a player just to silence it.
void SoundControl::PauseBG() {
    SoundControl* s = _instance.get();
    if (s && s->bgMusic) s->bgMusic->pause();
}

void SoundControl::ResumeBG() {
    SoundControl* s = _instance.get();
    if (s && s->bgMusic) s->bgMusic->play();
}

void SoundControl::_PLayBG(const std::string& bg) {
    if (!bgMusic) {
        bgMusic = node().addComponent<engine::AudioSource>();
        bgMusic->loop = true;
        bgMusic->music = true;
        bgMusic->playOnAwake = true;
    }
    // A clip whose name already ends with bg is kept, so asking for the same track again does not
    // reload it.
    if (!bgMusic->clip || !bgMusic->clip->name().ends_with(bg)) bgMusic->clip = LoadBGClip(bg);
    bgMusic->play();
}

engine::AudioSource* SoundControl::_PlayFX(const std::string& fx, int loopCount) {
    auto clip = LoadFxClip(fx);
    if (!clip) return nullptr;  // no such sound: no object, nothing plays
    // A separate object for each call lets the same effect overlap itself.
    engine::Node* object = node().scene()->createNode(fx, &node());
    auto* source = object->addComponent<engine::AudioSource>();
    source->clip = clip;
    source->loop = loopCount > 1;
    engine::Ref<engine::Node> held(object);
    // A clip of 0.5 seconds played 3 times lives 1.5 seconds.
    const float lifetime = loopCount > 0 ? clip->length() * static_cast<float>(loopCount) : 0.0f;
    // The callback holds a Ref, since the object may be gone before the time is up.
    CallFunc(lifetime, [held] {
        if (engine::Node* n = held.get()) n->scene()->destroy(n);
    });
    source->play();
    return source;
}

// Throws on a null button, so callers test optional buttons first. An empty action still gives the
// click sound.
void ButtonUtils::AddAction(engine::Button* button, std::function<void()> action) {
    if (!button) throw std::invalid_argument("AddAction needs a button");
    button->addListener([action = std::move(action)] {
        SoundControl::PlayButton();
        if (action) action();
    });
}

}  // namespace game
