/*
 * Keeps one settings panel at a time, found through openPanel, and finds its buttons and labels by
 * name under "Frame". A press changes a setting and calls Refresh, which rewrites the labels from
 * the current values. Binding a key takes several frames: Capture sets waitingFor and starts the
 * input capture, update polls until it ends, and TakeCaptured binds and saves. An empty waitingFor
 * means that no capture belongs to this panel.
 */
#include "ui/PanelSettings.h"

#include <algorithm>
#include <cctype>

#include "core/Prefabs.h"
#include "engine/app/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "core/Utils.h"
#include "ui/GameSettings.h"
#include "ui/SoundControl.h"

namespace game {
namespace {
// Open sets this only for a complete panel; Close and onDestroy empty it only while it still
// refers to them.
engine::Ref<PanelSettings> openPanel;
long closedFrame = -1;

// Percentage points for each press: 50 becomes 60 or 40.
constexpr int kVolumeStep = 10;
const char* const kHint = "Choose a key, then press the new key or pad button";
const char* const kSoundOff = "Sound is off: the SOUND button on the main menu turns it on";
const engine::Color kGrey{0.55f, 0.55f, 0.6f, 1};

/// A volume button: sets the volume, and says so when the sound switch keeps it silent.
void changeVolume(void (*set)(int), int (*get)(), int step) {
    set(get() + step);
    // The volume is changed even with the sound off, so the notice explains why nothing is heard.
    if (!Utils::IsSound()) Utils::Toast(kSoundOff);
}

// The lambda takes an unsigned char because std::toupper is undefined for negative char values.
std::string upper(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::toupper(c)); });
    return s;
}

bool hasPadButton(const std::string& action) { return !engine::Input::instance().padButtonFor(action).empty(); }

/// SDL's pad button names as a player reads them: "dpleft" is "D-LEFT", "a" is "A".
std::string padLabel(const std::string& name) {
    // Searching from position 0 matches only a prefix: "dpleft" loses two letters and becomes
    // "D-LEFT".
    if (name.rfind("dp", 0) == 0) return "D-" + upper(name.substr(2));
    return upper(name);
}
}  // namespace

// Returns nullptr if the prefab, its instance or the component is absent; openPanel stays unset
// then, so a later call tries again.
PanelSettings* PanelSettings::Open(engine::Node& canvasNode) {
    if (PanelSettings* open = openPanel.get()) return open;
    auto tpl = Prefabs::Load("UI/PanelSettings");
    engine::Node* node = tpl ? tpl->instantiate(&canvasNode) : nullptr;
    PanelSettings* panel = node ? node->getComponent<PanelSettings>() : nullptr;
    if (!panel) return nullptr;
    openPanel = engine::Ref<PanelSettings>(panel);
    panel->_openedFrame = engine::Time::frameCount();
    return panel;
}

// Stays true for the rest of the closing frame, so the answer does not depend on whether the panel
// or the asker updates first.
bool PanelSettings::TakesCancel() { return openPanel.get() || closedFrame == engine::Time::frameCount(); }

void PanelSettings::CloseOpen() {
    if (PanelSettings* open = openPanel.get()) open->Close();
}

engine::Button* PanelSettings::button(const std::string& name) const {
    engine::Node* n = node().find("Frame/" + name);
    return n ? n->getComponent<engine::Button>() : nullptr;
}

// Looks among the children too, so the same call serves a plain label and the caption of a button.
engine::Text* PanelSettings::text(const std::string& name) const {
    engine::Node* n = node().find("Frame/" + name);
    return n ? n->getComponentInChildren<engine::Text>() : nullptr;
}

void PanelSettings::start() {
    // A button absent from the layout is skipped; the others still work.
    auto on = [this](const std::string& name, std::function<void()> action) {
        if (engine::Button* b = button(name)) ButtonUtils::AddAction(b, std::move(action));
    };
    using GS = GameSettings;
    on("ButtonMusicDown", [this] {
        changeVolume(GS::SetMusicVolume, GS::MusicVolume, -kVolumeStep);
        Refresh();
    });
    on("ButtonMusicUp", [this] {
        changeVolume(GS::SetMusicVolume, GS::MusicVolume, kVolumeStep);
        Refresh();
    });
    on("ButtonEffectsDown", [this] {
        changeVolume(GS::SetEffectsVolume, GS::EffectsVolume, -kVolumeStep);
        Refresh();
    });
    on("ButtonEffectsUp", [this] {
        changeVolume(GS::SetEffectsVolume, GS::EffectsVolume, kVolumeStep);
        Refresh();
    });
    on("ButtonFullscreen", [this] {
        engine::Engine::instance().setFullscreen(!engine::Renderer::instance().fullscreen());
        Refresh();
    });
    // The buttons pair with actions by name, "ButtonKey" plus the action. Each listener holds its
    // own copy of the name, since it runs long after this loop.
    for (const std::string& action : engine::Input::bindableActions())
        on("ButtonKey" + action, [this, action] { Capture(action); });
    on("ButtonResetKeys", [this] {
        GameSettings::ResetBindings();
        Refresh();
    });
    on("ButtonClose", [this] { Close(); });
    Refresh();
}

void PanelSettings::Capture(const std::string& action) {
    waitingFor = action;
    engine::Input::instance().captureNext();
    Refresh();
}

void PanelSettings::TakeCaptured() {
    engine::Input& input = engine::Input::instance();
    const std::string caught = input.takeCaptured();
    // Takes the action and empties waitingFor in one step, so the Refresh below shows the keys
    // again instead of "PRESS...".
    const std::string action = std::exchange(waitingFor, std::string());
    if (caught.rfind("key:", 0) == 0) {
        // Drops the four characters of the prefix: "key:Escape" gives "Escape".
        const std::string key = caught.substr(4);
        // Escape backs out of binding, except for pause, which Escape may well be meant for.
        if (key != "Escape" || action == "Pause") input.bindKey(action, key);
    } else if (caught.rfind("pad:", 0) == 0 && hasPadButton(action)) {
        // Reached only if the action already has a pad button; for other actions a pad press ends
        // the wait and binds nothing.
        input.bindPadButton(action, caught.substr(4));
    }
    GameSettings::SaveBindings();
    Refresh();
}

void PanelSettings::update() {
    engine::Input& input = engine::Input::instance();
    // F11 or Alt+Enter may switch the screen while the panel is open.
    if (engine::Renderer::instance().fullscreen() != _shownFullscreen) Refresh();
    // Returns even on the frame the capture ends, so an Escape pressed during binding does not
    // also close the panel below.
    if (!waitingFor.empty()) {
        if (!input.capturing()) TakeCaptured();
        return;
    }
    // The press that opened the panel may still be down this frame: only later ones close it.
    if (engine::Time::frameCount() > _openedFrame && (input.getButtonDown("Cancel") || input.getButtonDown("Back"))) {
        SoundControl::PlayButton();
        Close();
    }
}

void PanelSettings::Close() {
    // Cancels the capture, or the input would go on waiting for a press on behalf of a closed
    // panel.
    if (!waitingFor.empty()) engine::Input::instance().captureNext(false);
    // Emptied so that onDestroy does not cancel a capture a second time.
    waitingFor.clear();
    closedFrame = engine::Time::frameCount();
    // Forgotten now rather than on destruction, so Open can already make a new panel.
    if (openPanel.get() == this) openPanel = engine::Ref<PanelSettings>();
    if (engine::Scene* scene = engine::Scene::active()) scene->destroy(&node());
}

// Covers a panel destroyed without Close. After a Close both tests fail, so a newer panel and its
// capture are left alone.
void PanelSettings::onDestroy() {
    if (openPanel.get() == this) openPanel = engine::Ref<PanelSettings>();
    if (!waitingFor.empty()) engine::Input::instance().captureNext(false);
}

void PanelSettings::Refresh() {
    auto set = [this](const std::string& name, const std::string& value) {
        if (engine::Text* t = text(name)) t->text = value;
    };
    set("TextMusic", std::to_string(GameSettings::MusicVolume()) + "%");
    set("TextEffects", std::to_string(GameSettings::EffectsVolume()) + "%");
    // The menu's sound switch silences both whatever they say: they show it greyed.
    const bool sound = Utils::IsSound();
    for (const char* name : {"TextMusic", "TextEffects"})
        if (engine::Text* t = text(name)) t->color = sound ? engine::Color::white() : kGrey;
    // Remembered for update, which refreshes when the renderer differs; without this it would
    // refresh on every frame after a switch.
    _shownFullscreen = engine::Renderer::instance().fullscreen();
    set("ButtonFullscreen", _shownFullscreen ? "FULL SCREEN" : "WINDOW");
    const engine::Input& input = engine::Input::instance();
    for (const std::string& action : engine::Input::bindableActions()) {
        std::string keys;
        if (action == waitingFor) {
            keys = "PRESS...";
        } else {
            // Two keys are joined as "A / B", three as "A/B/C".
            auto names = input.keysFor(action);
            // Every key of the action (jumping has three), close-set so that three fit the button.
            for (size_t i = 0; i < names.size(); ++i)
                keys += (i ? (names.size() > 2 ? "/" : " / ") : "") + upper(names[i]);
        }
        set("ButtonKey" + action, keys);
        // The key being waited for stands out in the highlight's yellow.
        if (engine::Text* t = text("ButtonKey" + action))
            t->color = action == waitingFor ? engine::Color{0.98f, 0.95f, 0.21f, 1} : engine::Color::white();
        // Without a pad button the label is left as it is.
        if (hasPadButton(action)) set("TextPad" + action, padLabel(input.padButtonFor(action)));
    }
    // The prompt for a pending key comes before the notice that the sound is off.
    if (!waitingFor.empty())
        set("Hint", "Press the new key or pad button for " + upper(waitingFor) + " (Esc keeps the old one)");
    else
        set("Hint", sound ? kHint : kSoundOff);
}

}  // namespace game
