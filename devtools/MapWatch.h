#pragma once
// Live reload of level maps (--watch, developers): while a level runs, saving its map in Tiled
// (or a template or tileset the map uses) rebuilds the level's map from the new file: its tile
// layers, colliders and placed things, with the hero put back at the rebirth point of where he
// stands. A file that no longer reads shows a notice with its error, and the level goes on.
#include <cstdint>
#include <filesystem>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"

class TMXMap;

namespace game {

class MapWatcher : public engine::Component {
public:
    ENGINE_COMPONENT(MapWatcher)
    /// Set by --watch: every scene gets a watcher as it loads.
    static inline bool Enabled = false;
    /// Frames between two looks at the files: a quarter of a second at 60 frames a second.
    static constexpr int kCheckFrames = 15;

    /// Looks at the files of the scene's maps every kCheckFrames frames, reloading what changed.
    void update() override;
    /// Rebuilds a map from its file at once. False, after a notice naming the file and the
    /// error, when the file does not read; the map as it was then stays.
    static bool Reload(TMXMap& map);

private:
    struct Stamp {
        std::filesystem::file_time_type time{};
        std::uintmax_t size = 0;
        bool operator==(const Stamp&) const = default;
    };
    static Stamp stampOf(const std::filesystem::path& file);
    std::unordered_map<const TMXMap*, std::vector<Stamp>> _seen;
    long _frames = 0;
};

/// Adds --watch to the command line and the watcher to every scene loaded while it is on.
void registerMapWatch();

}  // namespace game
