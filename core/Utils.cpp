/*
 * Gathers stateless helpers over the engine's renderer, camera, scene loader and preference store.
 * The view helpers all go through halfView(), so on-screen tests and placement code agree on the
 * view's size. Scores, data version and sound switch live in the preference store, and their
 * accessors read or write it directly; ApplyDataVersion() can clear all of them at once.
 */
#include "core/Utils.h"

#include <cmath>
#include <cstdlib>

#include "engine/app/Engine.h"
#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"

namespace game {

using engine::Vec2;

// The standard rotation matrix, with the factor turning degrees into radians: (1, 0) turned by 90
// gives (0, 1), and the length is kept.
Vec2 Utils::GetSpeed(Vec2 v, float degrees) {
    const float r = degrees * 0.017453292f;
    return {std::cos(r) * v.x - std::sin(r) * v.y, std::sin(r) * v.x + std::cos(r) * v.y};
}

Vec2 Utils::GetScreenSize() {
    auto& renderer = engine::Renderer::instance();
    return {static_cast<float>(renderer.width()), static_cast<float>(renderer.height())};
}

namespace {
// Half the view of a camera in world units (the default size without one).
Vec2 halfView(const engine::Camera* camera) {
    // The orthographic size is the half-height; the width follows from the pixel aspect. At 1280
    // by 720 with size 3.6 the result is (6.4, 3.6).
    Vec2 pixels = Utils::GetScreenSize();
    const float s = camera ? camera->orthographicSize : 3.6f;
    return {pixels.x * s / pixels.y, s};
}
}  // namespace

Vec2 Utils::ScreenSize() { return halfView(engine::Camera::main()); }
Vec2 Utils::ScreenSize(const engine::Camera* camera) { return halfView(camera); }

bool Utils::IsOnScreen(const engine::Node& transform, Vec2 rate) {
    // Called every frame by everything that leaves with the view: one camera look-up serves both.
    engine::Camera* camera = engine::Camera::main();
    Vec2 size = halfView(camera);
    // With no camera the test is made about the world origin with the default view size.
    Vec2 c = camera ? camera->node().position().xy() : Vec2{};
    Vec2 p = transform.position().xy();
    const float left = c.x - rate.x * size.x, bottom = c.y - rate.y * size.y;
    const float right = left + 2 * rate.x * size.x, top = bottom + 2 * rate.y * size.y;
    return left <= p.x && p.x < right && bottom <= p.y && p.y < top;
}

// Destroyed children can still be in the list, so they are skipped. The pointers returned are not
// owning: the parent's list keeps the nodes alive.
std::vector<engine::Node*> Utils::FindAll(const engine::Node& transform, const std::string& name) {
    std::vector<engine::Node*> out;
    for (auto& child : transform.children())
        if (child->name() == name && !child->isDestroyed()) out.push_back(child.get());
    return out;
}

// Snaps to whichever end lies on value's side of the midpoint, and a value exactly on it goes to
// min. With 0 and 10, a value of 5 gives 0 and 6 gives 10.
int Utils::QuorValue(int min, int max, int value) {
    return static_cast<float>(min + max) * 0.5f < static_cast<float>(value) ? max : min;
}

float Utils::QuorValue(float min, float max, float value) { return (min + max) * 0.5f < value ? max : min; }

int Utils::ToInt(const std::string& s) {
    size_t used = 0;
    // Parsing into a wider type first lets a number just past 32 bits be seen and refused below,
    // rather than cut short.
    long long v = std::stoll(s, &used);  // throws std::invalid_argument on no digits
    while (used < s.size() && std::isspace(static_cast<unsigned char>(s[used]))) ++used;
    // Only whitespace may follow the digits: "12 " gives 12, while "12a" throws.
    if (used != s.size() || v < INT32_MIN || v > INT32_MAX) throw std::invalid_argument("not an integer: '" + s + "'");
    return static_cast<int>(v);
}

float Utils::ToFloat(const std::string& s) {
    size_t used = 0;
    float v = std::stof(s, &used);
    while (used < s.size() && std::isspace(static_cast<unsigned char>(s[used]))) ++used;
    // The same rule as ToInt: trailing whitespace passes and other leftover text throws, so "1.5x"
    // is refused.
    if (used != s.size()) throw std::invalid_argument("not a number: '" + s + "'");
    return v;
}

void Utils::Log(const std::string& value, const std::string& tag) { engine::Log::debug(tag + value); }

void Utils::LoadScene(const std::string& name) { engine::Engine::instance().loadScene(name); }

std::shared_ptr<engine::SceneLoad> Utils::LoadSceneAsync(const std::string& name) {
    return engine::Engine::instance().loadSceneAsync(name);
}

float Utils::ToUnixTimeSeconds(std::chrono::system_clock::time_point time) {
    auto seconds = std::chrono::duration_cast<std::chrono::seconds>(time.time_since_epoch()).count();
    return static_cast<float>(seconds);
}

int Utils::LevelScore(int level) {
    // XOR with the same mask undoes itself: a score of 100 is stored as 1479 and reads back as
    // 100. The default is the mask itself, so a level with no entry reads as 0.
    return engine::PreferenceStore::getInt(LevelScoreKey(level), kScoreMask) ^ kScoreMask;
}

void Utils::LevelScore(int level, int score) {
    engine::PreferenceStore::setInt(LevelScoreKey(level), score ^ kScoreMask);
}

std::string Utils::CurrVersion() { return engine::PreferenceStore::getString("version", ""); }
void Utils::CurrVersion(const std::string& version) { engine::PreferenceStore::setString("version", version); }

bool Utils::ApplyDataVersion() {
    if (CurrVersion() == Version()) return false;
    // The wipe is for a store another version of the game wrote. A version entry that is there
    // but cannot be read says nothing of that: the scores read are kept and the version written
    // again (the store has already kept a copy of the file and warned).
    if (!engine::PreferenceStore::hasKey("version") && engine::PreferenceStore::wasUnreadable("version")) {
        engine::Log::warning(
            "prefs: the store's version entry cannot be read; its scores and settings are kept "
            "and the version is written again");
        CurrVersion(Version());
        return false;
    }
    // The wipe must come before the version is written, or it would erase the new entry and the
    // next call would wipe again. Scores and the sound setting go with it.
    engine::PreferenceStore::deleteAll();
    CurrVersion(Version());
    return true;
}

// A missing entry counts as on.
bool Utils::IsSound() { return engine::PreferenceStore::getInt("SOUND", 1) == 1; }
void Utils::IsSound(bool on) { engine::PreferenceStore::setInt("SOUND", on ? 1 : 0); }
// Setting the switch only stores it; this call applies the stored value to the master volume, so
// it has to follow a change.
void Utils::ChangeSoundVolumn() { engine::Audio::setMasterVolume(IsSound() ? 1.0f : 0.0f); }

}  // namespace game
