#pragma once
// The game's static toolkit: list picks, the view's size, on-screen tests, vector rotation, the
// two-way snap, parsing, logging, scene loading, time conversion, and the stored-progress accessors.
#include <chrono>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "engine/math/Vec.h"

namespace engine {
class Camera;
struct SceneLoad;
}  // namespace engine

namespace game {

class Utils {
public:
    template <class T>
    static T First(const std::vector<T>& list) {
        return list.at(0);
    }
    template <class T>
    static T Last(const std::vector<T>& list) {
        if (list.empty()) throw std::out_of_range("Last of an empty list");
        return list.at(list.size() - 1);
    }
    /// A uniformly drawn element; the empty default (nothing, or 0) for an empty list.
    template <class T>
    static T Random(const std::vector<T>& list) {
        if (list.empty()) return T{};
        return list[static_cast<size_t>(engine::Random::range(0, static_cast<int>(list.size())))];
    }
    /// A new component of type T on that component's object.
    template <class T>
    static T* AddComponent(engine::Component& component) {
        return component.node().addComponent<T>();
    }

    /// v turned counter-clockwise by degrees.
    static engine::Vec2 GetSpeed(engine::Vec2 v, float degrees);
    /// Whether the node's position is inside the camera rectangle scaled by rate (left and bottom
    /// edges inside, right and top outside).
    static bool IsOnScreen(const engine::Node& transform, engine::Vec2 rate);
    /// The node's direct children named exactly name, in child order.
    static std::vector<engine::Node*> FindAll(const engine::Node& transform, const std::string& name);
    /// Half-width and half-height of the main camera's view in world units.
    static engine::Vec2 ScreenSize();
    /// The same for a camera already looked up (the default view without one).
    static engine::Vec2 ScreenSize(const engine::Camera* camera);
    /// The view size in pixels.
    static engine::Vec2 GetScreenSize();
    static int QuorValue(int min, int max, int value);
    static float QuorValue(float min, float max, float value);
    /// Parses a 32-bit integer; malformed text throws std::invalid_argument.
    static int ToInt(const std::string& s);
    static float ToFloat(const std::string& s);
    static void Log(const std::string& value, const std::string& tag);
    template <class T>
    requires std::is_arithmetic_v<T>
    static void Log(T value, const std::string& tag) { Log(std::to_string(value), tag); }
    static void LoadScene(const std::string& name);
    static std::shared_ptr<engine::SceneLoad> LoadSceneAsync(const std::string& name);
    static float ToUnixTimeSeconds(std::chrono::system_clock::time_point time);

    // Stored progress and settings.
    static int LevelScore(int level);
    static void LevelScore(int level, int score);
    static std::string CurrVersion();
    static void CurrVersion(const std::string& version);
    static std::string Version() { return "2021_11_4"; }
    /// When the stored data version is not the current one, wipes the whole store and stores the
    /// current version (once per new version). Returns whether it wiped.
    static bool ApplyDataVersion();
    /// The level being played or last chosen; in memory only.
    static inline int CurrLevel = 1;
    /// The resume flag: set by the menu, a rewarded continue and the clear panel, cleared by the
    /// mission select; the level's resume rule reads it.
    static inline bool IsOverClickedContinue = true;

    // Rating, sharing and notices (the phone's system, or the desktop's stand-ins).
    /// Opens the game's store page.
    static void Rate();
    /// Offers the invitation text with the store page's address.
    static void Share();
    /// Offers subject as a message whose subject line is title.
    static void ShareActivity(const std::string& title, const std::string& subject);
    /// A short notice over the game.
    static void Toast(const std::string& message);
    /// The store page on the web: host (a setting) + "/store/apps/details?id=" + the package.
    static std::string StorePageUrl();
    static std::string PackageName();

    // The sound switch.
    static bool IsSound();
    static void IsSound(bool on);
    static void ChangeSoundVolumn();

    /// The fixed mask the level scores are stored under (12 bits).
    static constexpr int kScoreMask = 0x5A3;
    static std::string LevelScoreKey(int level) { return "LV_" + std::to_string(level) + "_SCORE"; }
};

}  // namespace game
