// The map dump tool: its JSON and its exit codes.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>

namespace {

// Runs the map dump tool as a separate process and judges it by its exit code and text alone.
// run() builds the shell command and returns both in a ToolRun. A successful run must yield JSON,
// which the tests parse and compare field by field; a failing one must yield a single line and
// status 2. The fixture skips the tests where the tool is absent.
struct ToolRun {
    int status;
    std::string out;
};

const std::string kTool = std::string(GRITMARCH_BINARY_DIR) + "/tmxdump";
const std::string kMaps = std::string(TEST_DATA_DIR) + "/maps";

ToolRun run(const std::string& args, const std::string& env = "") {
    // The shell sees env as assignments for this one command. args goes in raw, so callers quote
    // their own paths. With stderr folded into the output, a stray warning breaks the JSON parse
    // or the one-line count.
    const std::string command = env + " " GRITMARCH_TOOL_RUNNER "'" + kTool + "' " + args + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return {-1, ""};
    std::string out;
    char buf[4096];
    while (std::size_t n = std::fread(buf, 1, sizeof buf, pipe)) out.append(buf, n);
    const int status = pclose(pipe);
    // A tool killed by a signal has no exit code and reports -1, so a crash can't pass for status
    // 2.
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
}

class Tmxdump : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::filesystem::exists(kTool)) GTEST_SKIP() << "tmxdump is not built in " << GRITMARCH_BINARY_DIR;
    }
};

}  // namespace

TEST_F(Tmxdump, PrintsTheBuiltMapAsJson) {
    const ToolRun r = run("--tile-source 5 --get-obj Spawn=hero --get-obj Spawn=villain --get-obj Nowhere=hero '" +
                              kMaps + "/content/Maps/level.tmx'",
                          "GRITMARCH_CONTENT='" + kMaps + "/content'");
    ASSERT_EQ(r.status, 0) << r.out;
    const auto j = nlohmann::json::parse(r.out);
    EXPECT_EQ(j["map"], nlohmann::json::parse(R"({"width":3,"height":2,"tileWidth":32,"tileHeight":32,
        "mapWidth":96,"mapHeight":64,"scale":100,"groupCount":1})"));
    EXPECT_EQ(j["tileset"]["texture"], "Images/Tiles/Level_1/ground");
    EXPECT_EQ(j["tileset"]["textureSize"], nlohmann::json::parse("[96, 64]"));
    ASSERT_EQ(j["layers"].size(), 1u);
    EXPECT_EQ(j["layers"][0]["name"], "Ground");
    EXPECT_EQ(j["layers"][0]["vertices"].size(), 20u);
    EXPECT_EQ(j["layers"][0]["vertices"][0], nlohmann::json::parse("[0, 0.32, 0]"));
    EXPECT_EQ(j["layers"][0]["triangles"].size(), 30u);
    EXPECT_EQ(j["layers"][0]["normals"][0], nlohmann::json::parse("[0, 0, -1]"));
    EXPECT_EQ(j["groups"][0]["objects"][0]["position"], nlohmann::json::parse("[0.32, 0.32, 0]"));
    EXPECT_EQ(j["groups"][0]["objects"][0]["properties"], nlohmann::json::parse(R"(["hero"])"));
    // Tile 5, counted from zero in 96 / 32 = 3 columns, is column 2 of row 1. Its y is 0 because
    // the rectangle counts from the bottom of the 64-pixel texture.
    EXPECT_EQ(j["tileSources"][0]["rect"], nlohmann::json::parse("[64, 0, 32, 32]"));
    EXPECT_EQ(j["getObj"], nlohmann::json::parse("[0, null, null]"));
    EXPECT_EQ(j["log"], nlohmann::json::parse(R"(["Vao han day"])"));
}

TEST_F(Tmxdump, ForcedTextureSizeAndTileScale) {
    const ToolRun r = run("--texture-size 128 64 --tile-scale 0.5 --tile-source 5 '" + kMaps + "/external.tmx'");
    ASSERT_EQ(r.status, 0) << r.out;
    const auto j = nlohmann::json::parse(r.out);
    EXPECT_EQ(j["map"]["scale"], 200);
    EXPECT_EQ(j["tileset"]["textureSize"], nlohmann::json::parse("[128, 64]"));
    EXPECT_EQ(j["log"], nlohmann::json::array());
    // The forced width gives 128 / 32 = 4 columns, so tile 5 is now column 1, pixels 32 to 64. The
    // corners lie half a pixel inside: 32.5 / 128 = 0.25390625 and 63.5 / 128 = 0.49609375.
    EXPECT_EQ(
        j["tileSources"][0]["uv"],
        nlohmann::json::parse(
            "[[0.25390625, 0.0078125], [0.25390625, 0.4921875], [0.49609375, 0.0078125], [0.49609375, 0.4921875]]"));
}

TEST_F(Tmxdump, FailuresPrintOneLineAndExitWith2) {
    // In the third case the map path is taken as the missing height.
    const std::pair<std::string, std::string> cases[] = {
        {"--frobnicate '" + kMaps + "/external.tmx'", "unknown flag '--frobnicate'"},
        {"'" + kMaps + "/no-such.tmx'", "no-such.tmx: cannot be opened (No such file"},
        {"--texture-size 128 '" + kMaps + "/external.tmx'", "--texture-size expects a number"},
        {"", "no map file"},
        {"'" + kMaps + "/no-tileset.tmx'", "no tileset element"},
    };
    for (const auto& [args, expected] : cases) {
        SCOPED_TRACE(args);
        const ToolRun r = run(args);
        EXPECT_EQ(r.status, 2);
        EXPECT_NE(r.out.find(expected), std::string::npos) << r.out;
        EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1) << r.out;
    }
}
