// The store survives reloads, keeps what it can of broken files (and a copy of them), shrugs off
// folders it cannot write, and never leaves a half-written file behind; all of it both when a
// change is written before it returns and when the writer thread takes it to disk (as in play).
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "tests/support/LogLines.h"

using engine::Log;
using engine::PreferenceStore;
namespace fs = std::filesystem;

namespace {

std::string readFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::string> listFolder(const fs::path& dir) {
    std::vector<std::string> names;
    for (auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

class PrefsTest : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        PreferenceStore::writeInBackground(GetParam());
        Log::setPrintLevel(Log::Level::Error);
        Log::clear();
        base = fs::path(GRITMARCH_BINARY_DIR) / "scratch" / "prefs" /
               ::testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::remove_all(base);
        dir = base / "store";
        fs::create_directories(dir);
        PreferenceStore::setDirectory(dir.string());
    }
    void TearDown() override { PreferenceStore::writeInBackground(false); }
    fs::path file() const { return dir / "prefs.json"; }

    fs::path base, dir;
};

}  // namespace

INSTANTIATE_TEST_SUITE_P(Writes, PrefsTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "InTheBackground" : "BeforeReturning"; });

TEST_P(PrefsTest, FreshStoreAnswersDefaults) {
    EXPECT_EQ(PreferenceStore::getInt("SOUND", 1), 1);
    EXPECT_EQ(PreferenceStore::getInt("LV_1_SCORE"), 0);
    EXPECT_EQ(PreferenceStore::getString("version"), "");
    EXPECT_EQ(PreferenceStore::getString("version", "none"), "none");
    EXPECT_FALSE(PreferenceStore::hasKey("SOUND"));
    EXPECT_FALSE(fs::exists(file()));  // reading writes nothing
    EXPECT_EQ(PreferenceStore::filePath(), file().string());

    // A key holds one type: asking for the other type gives the default.
    PreferenceStore::setString("k", "text");
    EXPECT_EQ(PreferenceStore::getInt("k", 5), 5);
    PreferenceStore::setInt("k", 3);
    EXPECT_EQ(PreferenceStore::getString("k", "d"), "d");
    EXPECT_EQ(PreferenceStore::getInt("k"), 3);
}

TEST_P(PrefsTest, ValuesSurviveAReload) {
    PreferenceStore::setInt("SOUND", 0);
    PreferenceStore::setInt("LV_2_SCORE", -123456789);
    PreferenceStore::setString("version", "2021_11_4");
    PreferenceStore::setString("name", "Ünïcode \"quoted\"\n");
    PreferenceStore::setInt("gone", 9);
    PreferenceStore::deleteKey("gone");

    // Elsewhere the values are not there; back here they are read from the file again.
    PreferenceStore::setDirectory((base / "other").string());
    EXPECT_FALSE(PreferenceStore::hasKey("SOUND"));
    PreferenceStore::setDirectory(dir.string());
    EXPECT_EQ(PreferenceStore::getInt("SOUND", 1), 0);
    EXPECT_EQ(PreferenceStore::getInt("LV_2_SCORE"), -123456789);
    EXPECT_EQ(PreferenceStore::getString("version"), "2021_11_4");
    EXPECT_EQ(PreferenceStore::getString("name"), "Ünïcode \"quoted\"\n");
    EXPECT_FALSE(PreferenceStore::hasKey("gone"));

    const auto doc = nlohmann::json::parse(readFile(file()));
    EXPECT_EQ(doc["ints"]["SOUND"], 0);
    EXPECT_EQ(doc["strings"]["version"], "2021_11_4");
    EXPECT_FALSE(doc["ints"].contains("gone"));
}

TEST_P(PrefsTest, DeleteAllEmptiesTheStoreForGood) {
    PreferenceStore::setInt("rate_request", 4);
    PreferenceStore::setString("version", "old");
    PreferenceStore::deleteAll();
    EXPECT_FALSE(PreferenceStore::hasKey("rate_request"));
    EXPECT_EQ(PreferenceStore::getString("version", "none"), "none");
    PreferenceStore::setDirectory(dir.string());
    EXPECT_FALSE(PreferenceStore::hasKey("rate_request"));
    EXPECT_FALSE(PreferenceStore::hasKey("version"));
}

// What a player's disk may hold in place of a good store. The good keys are read, a file that
// loses anything is copied aside before the next write replaces it, and one warning names both.
TEST_P(PrefsTest, BrokenFilesKeepTheirGoodKeysAndACopyOfWhatWasThere) {
    struct Case {
        const char* name;
        std::string bytes;
        std::vector<std::string> dropped;  // named in the warning; empty: the whole file is broken
    };
    const std::string tooLarge =
        "{\"ints\": {\"LV_1_SCORE\": 5000}, \"strings\": {\"pad\": \"" + std::string(1 << 20, 'x') + "\"}}";
    const Case cases[] = {
        {"garbage", std::string("\x89PNG\r\n\x1a\n\0\0\xff garbage", 19), {}},
        {"empty", "", {}},
        {"cut short", "{\"ints\": {\"LV_1_SCORE\": 5000", {}},
        {"not an object", "[1, 2, 3]", {}},
        {"too large", tooLarge, {}},
        {"deep", std::string(5000, '[') + std::string(5000, ']'), {}},
        {"bad keys among good ones",
         "{\"ints\": {\"SOUND\": \"0\", \"LV_1_SCORE\": 5000, \"F\": 1.0, \"B\": true, \"BIG\": 3000000000,"
         " \"MISSION\": 3}, \"strings\": {\"version\": \"2021_11_4\", \"n\": 3}}",
         {"ints/SOUND", "ints/F", "ints/B", "ints/BIG", "strings/n"}},
        {"a section of the wrong shape", "{\"ints\": [], \"strings\": {\"version\": \"2021_11_4\"}}", {"\"ints\""}},
    };
    const fs::path copy = dir / "prefs.json.broken";
    std::ofstream(copy) << "an older copy";
    std::vector<std::string> before = {"an older copy"};  // what each copy so far held, newest last
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Log::clear();
        std::ofstream(file(), std::ios::binary | std::ios::trunc) << c.bytes;
        PreferenceStore::setDirectory(dir.string());
        const bool keysSurvive = !c.dropped.empty() && c.bytes.find("MISSION") != std::string::npos;
        EXPECT_EQ(PreferenceStore::getInt("LV_1_SCORE"), keysSurvive ? 5000 : 0);
        EXPECT_EQ(PreferenceStore::getInt("MISSION"), keysSurvive ? 3 : 0);
        EXPECT_EQ(PreferenceStore::getString("version"), c.dropped.empty() ? "" : "2021_11_4");
        EXPECT_FALSE(PreferenceStore::hasKey("SOUND"));
        ASSERT_EQ(logLinesMentioning(file().string()), 1);
        const std::string warning = Log::lines().back();
        EXPECT_NE(warning.find(copy.string()), std::string::npos) << warning;
        for (const std::string& key : c.dropped) EXPECT_NE(warning.find(key), std::string::npos) << warning;
        // The newest copy is this file; the two before it move down a place, an older one goes.
        EXPECT_EQ(readFile(copy), c.bytes);
        EXPECT_EQ(readFile(dir / "prefs.json.broken.1"), before.back());
        if (before.size() >= 2) {
            EXPECT_EQ(readFile(dir / "prefs.json.broken.2"), before[before.size() - 2]);
        }
        EXPECT_FALSE(fs::exists(dir / "prefs.json.broken.3"));
        before.push_back(c.bytes);

        // The next write replaces the file with a good one; the copy stays as it was.
        PreferenceStore::setInt("SOUND", 1);
        PreferenceStore::setDirectory(dir.string());
        EXPECT_EQ(PreferenceStore::getInt("SOUND", 7), 1);
        EXPECT_EQ(PreferenceStore::getInt("LV_1_SCORE"), keysSurvive ? 5000 : 0);
        EXPECT_EQ(readFile(copy), c.bytes);
        EXPECT_EQ(logLinesMentioning(file().string()), 1);
    }
}

// A store near the size limit, as the game could have written it: compact, many keys.
TEST_P(PrefsTest, WhatTheStoreWritesItReadsBack) {
    std::string text = "{\"ints\":{\"LV_1_SCORE\":5000";
    int keys = 1;
    for (; text.size() < 1000000 - 40; ++keys) text += ",\"key" + std::to_string(keys) + "\":" + std::to_string(keys);
    text += "},\"strings\":{}}";
    std::ofstream(file(), std::ios::binary) << text;
    PreferenceStore::setDirectory(dir.string());
    ASSERT_EQ(PreferenceStore::getInt("LV_1_SCORE"), 5000);

    // A change of a key held is written, and stays within what the next start reads.
    PreferenceStore::setInt("LV_1_SCORE", 7000);
    // A new key past the limits is refused, with a warning, and no key held goes for it.
    PreferenceStore::setInt("NEW_KEY", 1);
    PreferenceStore::setString("key7", std::string(100000, 'x'));
    PreferenceStore::flush();
    EXPECT_FALSE(PreferenceStore::hasKey("NEW_KEY"));
    EXPECT_EQ(logLinesMentioning("prefs: the store is full"), 1);
    EXPECT_LE(fs::file_size(file()), std::uintmax_t(1) << 20);
    Log::clear();
    PreferenceStore::setDirectory(dir.string());
    EXPECT_EQ(PreferenceStore::getInt("LV_1_SCORE"), 7000);
    EXPECT_EQ(PreferenceStore::getInt("key" + std::to_string(keys - 1)), keys - 1);
    EXPECT_EQ(PreferenceStore::getInt("key7"), 7);
    EXPECT_TRUE(Log::lines().empty()) << Log::lines().front();

    // However few the keys, one text cannot take the store past its size.
    PreferenceStore::deleteAll();
    PreferenceStore::setInt("LV_1_SCORE", 5000);
    PreferenceStore::setString("name", std::string(2 << 20, 'n'));
    PreferenceStore::flush();
    PreferenceStore::setDirectory(dir.string());
    EXPECT_EQ(PreferenceStore::getInt("LV_1_SCORE"), 5000);
    EXPECT_FALSE(PreferenceStore::hasKey("name"));
}

TEST_P(PrefsTest, NeitherAFolderNorAnotherGameAtTheTemporaryNameBlocksWrites) {
    fs::create_directories(dir / "prefs.json.tmp");  // what an older game's fixed name may have left
    // Cut short: of a game that is gone (the pid is past any the system hands out), and of one still running.
    const std::string stale = "prefs.json.tmp.99999999.3",
                      running = "prefs.json.tmp." + std::to_string(::getppid()) + ".0";
    std::ofstream(dir / stale) << "{\"ints\"";
    std::ofstream(dir / running) << "{\"ints\"";
    PreferenceStore::setDirectory(dir.string());
    PreferenceStore::setInt("LV_1_SCORE", 5000);
    PreferenceStore::flush();
    EXPECT_EQ(listFolder(dir), (std::vector<std::string>{"prefs.json", "prefs.json.tmp", running}));
    PreferenceStore::setDirectory(dir.string());
    EXPECT_EQ(PreferenceStore::getInt("LV_1_SCORE"), 5000);
}

TEST_P(PrefsTest, AStoreThatCannotBeReadIsNeverOverwritten) {
    fs::create_directories(file());  // a folder where the file should be
    PreferenceStore::setDirectory(dir.string());
    EXPECT_EQ(PreferenceStore::getInt("SOUND", 1), 1);
    PreferenceStore::setInt("SOUND", 0);  // kept in memory, not thrown
    PreferenceStore::setString("version", "2021_11_4");
    PreferenceStore::flush();
    EXPECT_EQ(PreferenceStore::getInt("SOUND", 1), 0);
    EXPECT_EQ(PreferenceStore::getString("version"), "2021_11_4");
    EXPECT_TRUE(fs::is_directory(file()));
    EXPECT_EQ(logLinesMentioning(file().string()), 1);
    EXPECT_EQ(listFolder(dir), std::vector<std::string>{"prefs.json"});
}

TEST_P(PrefsTest, WritesGoThroughATemporaryFileThatDoesNotStay) {
    // A temporary file left by a crash mid-write neither spoils the store nor stays.
    PreferenceStore::setInt("a", 1);
    PreferenceStore::flush();
    std::ofstream(dir / "prefs.json.tmp", std::ios::binary) << "{\"ints\": {\"a\"";
    PreferenceStore::setDirectory(dir.string());
    EXPECT_EQ(PreferenceStore::getInt("a"), 1);
    EXPECT_EQ(listFolder(dir), std::vector<std::string>{"prefs.json"});  // gone as the store is read
    for (int i = 0; i < 20; ++i) PreferenceStore::setInt("n" + std::to_string(i), i);
    PreferenceStore::setString("s", "x");
    PreferenceStore::flush();
    EXPECT_EQ(listFolder(dir), std::vector<std::string>{"prefs.json"});
    EXPECT_EQ(nlohmann::json::parse(readFile(file()))["ints"]["n19"], 19);
}

TEST_P(PrefsTest, UnwritableFolderLogsOnceAndKeepsValuesInMemory) {
    // A folder below a plain file can never be made, not even by root.
    std::ofstream(base / "plain-file") << "x";
    const fs::path blocked = base / "plain-file" / "store";
    PreferenceStore::setDirectory(blocked.string());
    PreferenceStore::setInt("SOUND", 0);
    PreferenceStore::setString("version", "2021_11_4");
    // The writer's failures wait for a flush, so a run logs them at the same point every time.
    if (GetParam()) {
        EXPECT_TRUE(Log::lines().empty());
    }
    PreferenceStore::flush();
    EXPECT_EQ(PreferenceStore::getInt("SOUND", 1), 0);
    EXPECT_EQ(PreferenceStore::getString("version"), "2021_11_4");
    EXPECT_EQ(logLinesMentioning("prefs: cannot write " + (blocked / "prefs.json").string()), 1);
    EXPECT_EQ(Log::lines().size(), 1u);
}

TEST_P(PrefsTest, DumpHoldsEveryKeyWithItsRawValue) {
    PreferenceStore::setInt("LV_1_SCORE", 0x5a5 ^ 6000);
    PreferenceStore::setInt("SOUND", 1);
    PreferenceStore::setString("version", "2021_11_4");
    nlohmann::json out;
    PreferenceStore::writeDump(out);
    EXPECT_EQ(out, nlohmann::json({{"LV_1_SCORE", 0x5a5 ^ 6000}, {"SOUND", 1}, {"version", "2021_11_4"}}));
    EXPECT_TRUE(out["SOUND"].is_number_integer());
    EXPECT_TRUE(out["version"].is_string());
}
