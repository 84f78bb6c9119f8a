// The generated art: regenerates byte for byte, descriptions parse and fit their images, the
// indices the game relies on are where it expects them, and every pixel is on the palette.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

// A relative path, so the tests have to be started from the folder that holds content/.
const fs::path kContent = "content";
const std::string kArtgen = std::string(GRITMARCH_BINARY_DIR) + "/artgen";

// Binary mode keeps the bytes as they are. A file that can't be opened reads as an empty string,
// so callers check first that the file exists.
std::string readAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Runs artgen through the shell and drops its output. The runner prefix is joined on without a
// blank, so it must be empty or end in one. The result is the raw status from std::system: 0 means
// a clean exit, and other values need the W... macros to be read.
int run(const std::string& args) {
    return std::system((GRITMARCH_TOOL_RUNNER + kArtgen + " " + args + " >/dev/null 2>&1").c_str());
}

// A width of 0 means the image didn't load; the tests check it before looking at the pixels.
struct Rgba {
    int w = 0, h = 0;
    std::vector<uint32_t> px;  // 0xRRGGBBAA
};

Rgba loadPng(const fs::path& p) {
    Rgba out;
    SDL_Surface* s = IMG_Load(p.string().c_str());
    if (!s) return out;
    // This is a packed format, so each 32-bit value reads 0xRRGGBBAA whatever the machine's byte
    // order. The checks on alpha and palette depend on that layout.
    SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA8888, 0);
    SDL_FreeSurface(s);
    if (!c) return out;
    out.w = c->w;
    out.h = c->h;
    out.px.resize(size_t(c->w) * size_t(c->h));
    for (int y = 0; y < c->h; ++y) {
        // Rows are pitch bytes apart, which can be more than 4 x w, so each row is found by its
        // pitch and copied by itself. The result has no gaps and is indexed by y * w + x.
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(c->pixels) + y * c->pitch);
        std::copy(row, row + c->w, out.px.begin() + long(y) * c->w);
    }
    SDL_FreeSurface(c);
    return out;
}

// Every file artgen owns: everything under content/Images and the pixel font in content/Fonts
// (the folder also holds a TrueType font that is not generated).
std::set<std::string> artFiles(const fs::path& root) {
    std::set<std::string> files;
    for (const char* dir : {"Images", "Fonts"}) {
        // The directory iterator would throw on a folder that isn't there.
        if (!fs::exists(root / dir)) continue;
        for (const auto& e : fs::recursive_directory_iterator(root / dir)) {
            if (!e.is_regular_file()) continue;
            std::string rel = fs::relative(e.path(), root).generic_string();
            if (rel.rfind("Fonts/", 0) == 0 && e.path().filename().string().rfind("pixel.", 0) != 0) continue;
            files.insert(rel);
        }
    }
    return files;
}

// Takes the path without its extension. A missing file gives a JSON null and malformed text a
// discarded value instead of an exception; neither is an object, so an is_object check catches
// both.
nlohmann::json sheet(const std::string& path) {
    std::ifstream in(kContent / (path + ".sheet.json"));
    if (!in) return nullptr;
    return nlohmann::json::parse(in, nullptr, false);
}

// Keeps the order of the sheet, so a name's position in the result is its sprite index. The
// description must have a "sprites" key, because the const operator[] can't add a missing one.
std::vector<std::string> names(const nlohmann::json& j) {
    std::vector<std::string> v;
    for (const auto& s : j["sprites"]) v.push_back(s["name"].get<std::string>());
    return v;
}

class ArtTest : public ::testing::Test {
protected:
    // Since run() throws the tool's output away, a missing binary would otherwise show up as an
    // unexplained non-zero status.
    static void SetUpTestSuite() { ASSERT_TRUE(fs::exists(kArtgen)) << "build the artgen target first: " << kArtgen; }
};

TEST_F(ArtTest, RegenerationMatchesCommittedFilesByteForByte) {
    // The process id keeps test runs going on at the same time out of each other's folder.
    fs::path tmp = fs::temp_directory_path() / ("gritmarch_art_" + std::to_string(getpid()));
    fs::remove_all(tmp);
    ASSERT_EQ(run("--out " + tmp.string()), 0);
    std::set<std::string> fresh = artFiles(tmp), committed = artFiles(kContent);
    ASSERT_FALSE(fresh.empty());
    // The sets are compared both ways: first what a fresh run makes against content/, then
    // content/ against the fresh run, which finds files left behind.
    for (const std::string& f : fresh) {
        ASSERT_TRUE(committed.count(f)) << f << " is generated but missing from content/ (run make assets)";
        // Written as EXPECT_TRUE on the comparison, so a difference isn't printed as two whole
        // binary files.
        EXPECT_TRUE(readAll(tmp / f) == readAll(kContent / f)) << f << " differs from a fresh run of artgen";
    }
    for (const std::string& f : committed)
        EXPECT_TRUE(fresh.count(f)) << f << " is in content/ but artgen no longer makes it";
    fs::remove_all(tmp);
}

TEST_F(ArtTest, EveryDescriptionParsesAndFitsItsImage) {
    int sheets = 0;
    for (const std::string& f : artFiles(kContent)) {
        // 11 is the length of ".sheet.json". The size is tested first because a shorter name would
        // make the unsigned subtraction wrap round and substr throw.
        if (f.size() < 11 || f.substr(f.size() - 11) != ".sheet.json") continue;
        ++sheets;
        SCOPED_TRACE(f);
        std::ifstream in(kContent / f);
        nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
        ASSERT_FALSE(j.is_discarded());
        // j isn't const here, so a missing key comes back as null and fails the type check.
        ASSERT_TRUE(j["pixelsPerUnit"].is_number_integer());
        EXPECT_GT(j["pixelsPerUnit"].get<int>(), 0);
        ASSERT_TRUE(j["sprites"].is_array());
        ASSERT_FALSE(j["sprites"].empty());
        Rgba img = loadPng(kContent / (f.substr(0, f.size() - 11) + ".png"));
        ASSERT_GT(img.w, 0) << "the PNG beside the description does not load";
        std::set<std::string> seen;
        for (const auto& s : j["sprites"]) {
            std::string name = s["name"].get<std::string>();
            EXPECT_TRUE(seen.insert(name).second) << "duplicate sprite name " << name;
            auto r = s["rect"].get<std::vector<int>>();
            ASSERT_EQ(r.size(), 4u);
            // The rectangle is x, y, width, height. Touching the far edge is allowed: in an image
            // 64 wide, x 48 with width 16 ends at 64 and fits.
            EXPECT_TRUE(r[0] >= 0 && r[1] >= 0 && r[2] > 0 && r[3] > 0 && r[0] + r[2] <= img.w && r[1] + r[3] <= img.h)
                << name << " lies outside the image";
            auto p = s["pivot"].get<std::vector<double>>();
            ASSERT_EQ(p.size(), 2u);
            // The pivot is a fraction of the sprite's own rectangle, not a pixel position.
            EXPECT_TRUE(p[0] >= 0 && p[0] <= 1 && p[1] >= 0 && p[1] <= 1)
                << name << " has its pivot outside its rectangle";
        }
    }
    // Guards against the loop passing because it found hardly any files to check.
    EXPECT_GT(sheets, 30);
}

// The count is a lower bound, so a sheet may grow at its end, while the listed positions are
// fixed.
struct Expect {
    const char* path;
    size_t atLeast;
    std::vector<std::pair<size_t, const char*>> at;  // index -> sprite name
};

TEST_F(ArtTest, SheetsHoldTheIndicesTheGameUses) {
    // Runs are pinned at their first and last frame: lid_0 at 9 and lid_5 at 14 leave exactly the
    // four places between them. A sprite added or removed before a pinned index shifts it and
    // fails the test.
    const std::vector<Expect> table = {
        {"Images/Games/Effects/PowerUp",
         28,
         {{9, "lid_0"}, {14, "lid_5"}, {17, "icon_F"}, {21, "icon_L"}, {23, "icon_M"}, {27, "icon_S"}}},
        {"Images/Games/Level_1/bridge", 8, {{1, "right_stump"}, {7, "left_stump"}}},
        {"Images/Games/Enemies/tank_1",
         16,
         {{0, "hull"}, {2, "hatch_0"}, {11, "hatch_9"}, {12, "gun_rise_0"}, {15, "gun_rise_3"}}},
        {"Images/Games/Enemies/tank_2", 7, {{0, "hull_0"}, {6, "hull_6"}}},
        {"Images/Games/Enemies/tank_3", 12, {{0, "hull_0"}, {11, "hull_11"}}},
        {"Images/Games/Enemies/boss_1", 3, {{2, "hull_wreck"}}},
        {"Images/Games/Enemies/boss_2", 3, {}},
        {"Images/Games/Enemies/boss_3", 3, {}},
        {"Images/UI/Game/Start/start", 7, {}},
        {"Images/UI/Game/Start/banner_start", 1, {}},
        {"Images/UI/Mission/mission_1", 1, {}},
        {"Images/UI/Mission/mission_2", 1, {}},
        {"Images/UI/Mission/mission_3", 1, {}},
        {"Images/UI/Mission/mission_4", 1, {}},
        {"Images/Games/Effects/explosion", 8, {}},
        {"Images/Games/Effects/splash", 6, {}},
        {"Images/Games/Hero/hero_fx", 2, {{0, "flash_0"}, {1, "flash_1"}}},
    };
    for (const Expect& e : table) {
        SCOPED_TRACE(e.path);
        nlohmann::json j = sheet(e.path);
        ASSERT_TRUE(j.is_object()) << "missing or unreadable description";
        std::vector<std::string> n = names(j);
        EXPECT_GE(n.size(), e.atLeast);
        for (auto [i, name] : e.at) {
            // Fatal, because the next line would read past the end of the list.
            ASSERT_LT(i, n.size());
            EXPECT_EQ(n[i], name) << "at index " << i;
        }
    }
    nlohmann::json b2 = sheet("Images/Games/Enemies/boss_2");
    std::vector<std::string> n = names(b2);
    // These three are looked up by name, so their index in the sheet may change.
    for (const char* want : {"center_1", "center_2", "deathGO"})
        EXPECT_NE(std::find(n.begin(), n.end(), want), n.end()) << want;
}

TEST_F(ArtTest, HeroHasEveryPoseWithItsFrameCount) {
    std::vector<std::string> top = names(sheet("Images/Games/Hero/hero_top"));
    std::vector<std::string> bottom = names(sheet("Images/Games/Hero/hero_bottom"));
    // The underscore is part of the prefix, so "up" counts up_0 but not upcross_0.
    auto count = [](const std::vector<std::string>& v, const std::string& prefix) {
        return std::count_if(v.begin(), v.end(), [&](const std::string& s) { return s.rfind(prefix + "_", 0) == 0; });
    };
    const std::map<std::string, long> upper = {{"normal", 3},    {"upcross", 3}, {"up", 3},
                                               {"downcross", 3}, {"low", 3},     {"seahide", 3},
                                               {"jump", 4},      {"death", 4},   {"reborn", 3}};
    for (const auto& [pose, frames] : upper) EXPECT_EQ(count(top, pose), frames) << pose;
    EXPECT_EQ(count(bottom, "run"), 8);
    EXPECT_EQ(count(bottom, "idle"), 1);
    EXPECT_GE(count(bottom, "sea"), 1);
    EXPECT_EQ(count(bottom, "low"), 1);
}

TEST_F(ArtTest, FontHasOneCellPerPrintableCharacter) {
    nlohmann::json j = sheet("Fonts/pixel");
    ASSERT_TRUE(j.is_object());
    std::vector<std::string> n = names(j);
    // Codes 32 to 126 are 126 - 32 + 1 = 95 characters.
    ASSERT_EQ(n.size(), 95u);
    int height = -1;
    for (int code = 32; code <= 126; ++code) {
        // A glyph is named by its code in decimal and sits at code - 32: 'A' is 65, so index 33
        // holds the name "65".
        EXPECT_EQ(n[size_t(code - 32)], std::to_string(code));
        int h = j["sprites"][size_t(code - 32)]["rect"][3].get<int>();
        // The first glyph sets the height that the others must match.
        if (height < 0) height = h;
        EXPECT_EQ(h, height) << "glyph " << code << " breaks the common baseline";
    }
}

TEST_F(ArtTest, EveryPixelIsOnThePaletteAndFullyOpaqueOrClear) {
    std::set<uint32_t> palette;
    std::ifstream in(std::string(GRITMARCH_SOURCE_DIR) + "/tools/artgen/palette.hex");
    ASSERT_TRUE(in) << "tools/artgen/palette.hex not found";
    // Takes the first six characters of a line as RRGGBB in hex and skips short lines and those
    // starting with '#'. A repeated colour collapses in the set and makes the count below fall
    // short of 32.
    for (std::string line; std::getline(in, line);)
        if (line.size() >= 6 && line[0] != '#') palette.insert(uint32_t(std::stoul(line.substr(0, 6), nullptr, 16)));
    ASSERT_EQ(palette.size(), 32u);
    for (const std::string& f : artFiles(kContent)) {
        if (f.size() < 4 || f.substr(f.size() - 4) != ".png") continue;
        Rgba img = loadPng(kContent / f);
        ASSERT_GT(img.w, 0) << f;
        size_t bad = 0;
        for (uint32_t p : img.px) {
            // Alpha is the lowest byte, and p >> 8 leaves RRGGBB, the form the palette is stored
            // in: 0x112233ff becomes 0x112233. A fully clear pixel is skipped whatever its colour
            // bytes hold.
            uint32_t a = p & 0xff;
            if (a == 0) continue;
            if (a != 255 || !palette.count(p >> 8)) ++bad;
        }
        EXPECT_EQ(bad, 0u) << f << " has pixels off the palette or half transparent";
    }
}

TEST_F(ArtTest, TilesetsArePlainGridsOf64PixelTilesDrawn4x) {
    int tilesets = 0;
    for (const std::string& f : artFiles(kContent)) {
        // The prefix test runs first and makes sure the name is longer than four characters, so
        // substr needs no length check of its own here.
        if (f.rfind("Images/Tiles/", 0) != 0 || f.substr(f.size() - 4) != ".png") continue;
        ++tilesets;
        SCOPED_TRACE(f);
        EXPECT_FALSE(fs::exists(kContent / (f.substr(0, f.size() - 4) + ".sheet.json")))
            << "tilesets carry no description";
        Rgba img = loadPng(kContent / f);
        ASSERT_GT(img.w, 0);
        EXPECT_EQ(img.w % 64, 0);
        EXPECT_EQ(img.h % 64, 0);
        size_t mixed = 0;
        for (int y = 0; y < img.h; ++y)
            for (int x = 0; x < img.w; ++x)
                if (img.px[size_t(y * img.w + x)] != img.px[size_t((y / 4 * 4) * img.w + x / 4 * 4)]) ++mixed;
        EXPECT_EQ(mixed, 0u) << "every art pixel must be a 4x4 block";
    }
    for (const char* t : {"level1", "level2", "level3"})
        EXPECT_TRUE(fs::exists(kContent / "Images/Tiles/Level_1" / (std::string(t) + ".png"))) << t;
    EXPECT_GE(tilesets, 12);  // three level tilesets and three parallax strips per level
}

TEST_F(ArtTest, ContactSheetAndBadArguments) {
    fs::path tmp = fs::temp_directory_path() / ("gritmarch_contact_" + std::to_string(getpid()));
    // Made before the run because the contact sheet and the blocking file both go inside it.
    fs::create_directories(tmp);
    ASSERT_EQ(run("--contact-sheet " + (tmp / "all.png").string()), 0);
    Rgba img = loadPng(tmp / "all.png");
    EXPECT_GT(img.w, 1000);
    EXPECT_GT(img.h, 1000);
    EXPECT_NE(run("--bogus"), 0);
    // A file in the way of the output folder: a clear failure, not a crash.
    std::ofstream(tmp / "blocker") << "x";
    int rc = run("--out " + (tmp / "blocker").string());
    // Exactly 1 is required. A plain "not 0" would also accept a crash, which shows up either as a
    // signal or as a shell exit code above 128.
    EXPECT_TRUE(WIFEXITED(rc) && WEXITSTATUS(rc) == 1);
    fs::remove_all(tmp);
}

}  // namespace
