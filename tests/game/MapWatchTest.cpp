// --watch: a running level's map rewritten on disk is rebuilt within 60 frames (a tank moved in
// the file stands at its new place in the dump); a broken write leaves the level running with a
// notice naming the file.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "app/GameRegistry.h"
#include "core/GameManager.h"
#include "devtools/MapWatch.h"
#include "engine/app/Engine.h"
#include "engine/core/Time.h"
#include "engine/core/Scene.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Notice.h"
#include "map/TMXMap.h"

using engine::Engine;
using game::MapWatcher;

namespace {

// The fixture runs a real level headless from a private copy of the content folder, so the tests
// can rewrite maps and images without touching the source tree. Each test lets the level run,
// changes a file on disk, runs on for a set number of frames and then looks at the engine's dump,
// notice or scene for the outcome. The map's original text is kept in memory as the base for
// edits.
class MapWatch : public ::testing::Test {
protected:
    void SetUp() override {
        game::registerGame();
        dir_ = std::filesystem::temp_directory_path() / ("gritmarch-watch-" + std::to_string(::getpid()));
        // A folder left over under the same process id has to go first, because the recursive copy
        // below fails on files that already exist.
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_ / "prefs");
        std::filesystem::copy(GRITMARCH_SOURCE_DIR "/content", dir_ / "content",
                              std::filesystem::copy_options::recursive);
        map_ = dir_ / "content/Maps/Level_1.tmx";
        std::ifstream in(map_);
        std::ostringstream text;
        text << in.rdbuf();
        original_ = text.str();
        // The switch is static and outlives the engine's run, so TearDown turns it off again for
        // other tests.
        MapWatcher::Enabled = true;
        engine::EngineOptions o;
        o.headless = true;
        o.scene = "Level_1";
        o.prefsDir = (dir_ / "prefs").string();
        o.contentDir = (dir_ / "content").string();
        ASSERT_TRUE(Engine::instance().start(o));
    }
    void TearDown() override {
        // The engine stops before its content and preference folders are deleted.
        Engine::instance().stop();
        MapWatcher::Enabled = false;
        std::filesystem::remove_all(dir_);
    }
    void run(long frames) {
        const long end = engine::Time::frameCount() + frames;
        while (engine::Time::frameCount() < end) Engine::instance().frame();
    }
    // The temporary stream closes at the end of the statement, so the whole text is in the file
    // before the next frame runs.
    void write(const std::string& text) { std::ofstream(map_, std::ios::trunc) << text; }
    /// The x of every tank in the dump.
    std::vector<double> tanks() const {
        std::vector<double> xs;
        const nlohmann::json dump = nlohmann::json::parse(Engine::instance().dumpText());
        // Positions keep the dump's order, which lets the tests compare two lists index by index.
        for (const auto& e : dump["enemies"])
            if (e["name"] == "Tank_1") xs.push_back(e["x"].get<double>());
        return xs;
    }
    std::filesystem::path dir_, map_;
    std::string original_;
};

}  // namespace

TEST_F(MapWatch, AMovedTankStandsAtItsNewPlaceAndABrokenWriteLeavesTheLevelRunning) {
    run(30);
    const std::vector<double> before = tanks();
    ASSERT_FALSE(before.empty());
    // The tank at x 2990 px (23.5 units from the level's start) moved 640 px (6.4 units) right.
    const std::string from = "Enemies_Tank_1.tx\" x=\"2990\"", to = "Enemies_Tank_1.tx\" x=\"3630\"";
    std::string moved = original_;
    // Without a match, replace would throw on the missing position; the assertion reports a
    // changed map file instead.
    ASSERT_NE(moved.find(from), std::string::npos);
    moved.replace(moved.find(from), from.size(), to);
    write(moved);
    run(60);
    const std::vector<double> after = tanks();
    ASSERT_EQ(after.size(), before.size());
    int shifted = 0;
    // Each comparison adds 0 or 1, so the sum is the number of tanks that moved by 6.4 units, give
    // or take 0.01.
    for (std::size_t i = 0; i < after.size(); ++i) shifted += std::abs(after[i] - before[i] - 6.4) < 0.01;
    EXPECT_EQ(shifted, 1) << "exactly the moved tank is 6.4 units further right";
    EXPECT_NE(engine::Notice::current().find("Reloaded Level_1.tmx"), std::string::npos) << engine::Notice::current();

    // Half the text ends before the root element is closed, so it cannot parse as XML.
    write(moved.substr(0, moved.size() / 2));  // a save cut short
    run(60);
    EXPECT_NE(engine::Notice::current().find("Level_1.tmx"), std::string::npos) << engine::Notice::current();
    EXPECT_NE(engine::Notice::current().find("not a readable XML document"), std::string::npos)
        << engine::Notice::current();
    ASSERT_NE(game::GameManager::Instance, nullptr);
    // The comparison is with the list taken after the first reload: the broken write must neither
    // empty the level nor bring back the tank's old place.
    EXPECT_EQ(tanks(), after);  // the level goes on as it was
}

// Saving the tileset's image rebuilds the map with the image read afresh.
TEST_F(MapWatch, ASavedTilesetImageIsReadAfresh) {
    run(30);
    // Finds the texture on the first object of the first map that places objects and has some, or
    // null if there is none. The address serves only as an identity to compare.
    auto texture = []() -> const void* {
        for (TMXMap* map : engine::Scene::active()->findComponents<TMXMap>())
            if (map->placeObjects && !map->LayerObjects().empty())
                return map->LayerObjects()[0]->getComponent<engine::MeshRenderer>()->material->mainTexture.get();
        return nullptr;
    };
    const void* before = texture();
    ASSERT_NE(before, nullptr);
    const auto image = dir_ / "content/Images/Tiles/Level_1/level1.png";
    // Only the time stamp changes, not the pixels. Two whole seconds forward make the difference
    // visible even where file times are coarse.
    std::filesystem::last_write_time(image, std::filesystem::last_write_time(image) + std::chrono::seconds(2));
    run(30);
    EXPECT_NE(engine::Notice::current().find("Reloaded Level_1.tmx"), std::string::npos) << engine::Notice::current();
    // A null texture would also differ from the old one, so this check has to accompany the next.
    EXPECT_NE(texture(), nullptr);
    EXPECT_NE(texture(), before);
}
