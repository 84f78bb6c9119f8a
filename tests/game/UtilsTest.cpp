// The game's arithmetic helpers and stored progress.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/Utils.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/render/Camera.h"
#include "tests/support/SceneFixture.h"

using engine::Vec2;
using game::Utils;

// Pins down the arithmetic helpers with small tables of inputs and expected results, then the
// progress kept in the preference store. The scene-based cases build a bare scene with a camera or
// a few named nodes. The stored-progress cases share a fixture that points the store at an empty
// directory before each test, write through either Utils or the raw store, and read back through
// the other, so both the key names and the stored form are fixed.
TEST(Utils, QuorValueSnapsToTheNearerEnd) {
    struct Case {
        float min, max, value, expected;
    };
    // 0 and 3 are the exact midpoints of their ranges and both expect the minimum, so a tie goes
    // low; 0.01 is just past the middle and goes to 1.
    const Case floats[] = {{-1, 1, 0, -1}, {-1, 1, 0.01f, 1}, {2, 4, 3, 2}, {2, 4, 3.5f, 4}, {-1, 1, -0.7f, -1}};
    for (auto c : floats) EXPECT_EQ(Utils::QuorValue(c.min, c.max, c.value), c.expected) << c.value;
    EXPECT_EQ(Utils::QuorValue(2, 4, 3), 2);
    EXPECT_EQ(Utils::QuorValue(2, 4, 4), 4);
    EXPECT_EQ(Utils::QuorValue(-1, 1, 0), -1);
}

TEST(Utils, GetSpeedTurnsCounterClockwise) {
    struct Case {
        Vec2 v;
        float degrees;
        Vec2 expected;
    };
    // The {2, 0} row turned by -90 gives {0, -2}: a negative angle turns clockwise and the length
    // of 2 is kept.
    const Case cases[] = {{{1, 0}, 90, {0, 1}}, {{1, 0}, 180, {-1, 0}}, {{2, 0}, -90, {0, -2}}, {{0, 1}, 90, {-1, 0}}};
    for (auto c : cases) {
        Vec2 r = Utils::GetSpeed(c.v, c.degrees);
        EXPECT_NEAR(r.x, c.expected.x, 1e-5f) << c.degrees;
        EXPECT_NEAR(r.y, c.expected.y, 1e-5f) << c.degrees;
    }
}

TEST(Utils, IsOnScreenCountsLeftAndBottomEdgesInsideOnly) {
    SceneFixture f;
    engine::Node* cam = f.scene.createNode("Camera");
    cam->addComponent<engine::Camera>()->orthographicSize = 5;
    Vec2 size = Utils::ScreenSize();
    // ScreenSize gives half extents measured from the centre, so the height is the orthographic
    // size itself and the width is 5 * 1280 / 720, about 8.89.
    EXPECT_FLOAT_EQ(size.y, 5);
    EXPECT_FLOAT_EQ(size.x, 5 * 1280.0f / 720.0f);
    engine::Node* probe = f.scene.createNode("probe");
    struct Case {
        Vec2 at;
        Vec2 rate;
        bool inside;
    };
    // The rate scales the half extents before the comparison. At 1.5 times the half width a probe
    // is inside with rate 2, since 1.5 < 2, while exactly 2 times is the right edge and counts as
    // outside.
    const Case cases[] = {
        {{-size.x, 0}, {1, 1}, true},     {{0, -size.y}, {1, 1}, true},       {{size.x, 0}, {1, 1}, false},
        {{0, size.y}, {1, 1}, false},     {{size.x * 1.5f, 0}, {2, 2}, true}, {{0, -size.y * 2}, {2, 2}, true},
        {{size.x * 2, 0}, {2, 2}, false},
    };
    for (auto c : cases) {
        probe->setPosition({c.at.x, c.at.y, 0});
        EXPECT_EQ(Utils::IsOnScreen(*probe, c.rate), c.inside) << c.at.x << "," << c.at.y << " rate " << c.rate.x;
    }
}

TEST(Utils, ListPicksParsingAndChildrenByName) {
    SceneFixture f;
    // Random answers an empty list with a zero value or a null pointer, but First and Last throw,
    // so their callers must check for emptiness first.
    EXPECT_EQ(Utils::Random(std::vector<float>{}), 0.0f);
    EXPECT_EQ(Utils::Random(std::vector<engine::Node*>{}), nullptr);
    EXPECT_THROW(Utils::First(std::vector<int>{}), std::out_of_range);
    EXPECT_THROW(Utils::Last(std::vector<int>{}), std::out_of_range);
    EXPECT_EQ(Utils::Last(std::vector<int>{1, 2, 3}), 3);
    EXPECT_EQ(Utils::ToInt("42"), 42);
    EXPECT_FLOAT_EQ(Utils::ToFloat("2.5"), 2.5f);
    // The whole text has to be an integer. "12abc" and "1.5" begin with valid digits, so a parser
    // that stops at the first bad character would wrongly accept them.
    for (const char* bad : {"", "x1", "12abc", "1.5"}) EXPECT_ANY_THROW(Utils::ToInt(bad)) << bad;
    EXPECT_ANY_THROW(Utils::ToFloat("fast"));
    engine::Node* parent = f.scene.createNode("p");
    engine::Node* a = f.scene.createNode("Gun", parent);
    f.scene.createNode("Gunner", parent);
    engine::Node* b = f.scene.createNode("Gun", parent);
    // Names match in full, which leaves "Gunner" out, and the result keeps the order the children
    // were created in.
    EXPECT_EQ(Utils::FindAll(*parent, "Gun"), (std::vector<engine::Node*>{a, b}));
}

class StoredProgress : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test programs running at the same time out of each other's files;
        // tests within one process reuse the path, hence the removal before each.
        dir_ = std::filesystem::temp_directory_path() / ("gritmarch-progress-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        engine::PreferenceStore::setDirectory(dir_.string());
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    std::filesystem::path dir_;
};

TEST_F(StoredProgress, AFreshInstallHasSoundOnAndNoScores) {
    EXPECT_TRUE(Utils::IsSound());
    // A missing score must read as 0. Unmasking a default of 0 would give the mask itself instead.
    for (int level = 1; level <= 3; ++level) EXPECT_EQ(Utils::LevelScore(level), 0);
    EXPECT_EQ(Utils::CurrVersion(), "");
    EXPECT_EQ(Utils::Version(), "2021_11_4");
}

TEST_F(StoredProgress, ScoresRoundTripMaskedUnderTheirKeys) {
    for (int score : {1, 5000, 0x5A3, 123456, 0}) {
        Utils::LevelScore(2, score);
        EXPECT_EQ(Utils::LevelScore(2), score);
        // The default of -1 cannot pass for a stored score, because these masked values are never
        // negative. Score 0 is stored as the mask itself.
        EXPECT_EQ(engine::PreferenceStore::getInt("LV_2_SCORE", -1), score ^ Utils::kScoreMask);
    }
    static_assert(Utils::kScoreMask > 0 && Utils::kScoreMask < 4096);
}

TEST_F(StoredProgress, SoundSwitchReadsOnOnlyForExactlyOne) {
    for (auto [stored, on] : {std::pair{1, true}, {0, false}, {2, false}, {-1, false}}) {
        engine::PreferenceStore::setInt("SOUND", stored);
        EXPECT_EQ(Utils::IsSound(), on) << stored;
    }
    Utils::IsSound(true);
    // The default of 9 tells a written 1 from an entry that was never written.
    EXPECT_EQ(engine::PreferenceStore::getInt("SOUND", 9), 1);
}

TEST_F(StoredProgress, ADifferentOrMissingDataVersionWipesEverythingOnce) {
    // The empty string stands for no version entry, as the next line skips writing it. The
    // trailing space in the last one shows that versions are compared exactly, without trimming.
    for (const char* stored : {"", "2020_1_1", "2021_11_4 "}) {
        if (*stored) Utils::CurrVersion(stored);
        engine::PreferenceStore::setInt("SOUND", 0);
        Utils::LevelScore(1, 6000);
        // This key has no accessor in Utils here; it shows that the wipe clears the whole store,
        // not just sound and scores.
        engine::PreferenceStore::setInt("rate_request", 3);
        EXPECT_TRUE(Utils::ApplyDataVersion()) << stored;
        EXPECT_TRUE(Utils::IsSound());
        EXPECT_EQ(Utils::LevelScore(1), 0);
        EXPECT_EQ(engine::PreferenceStore::getInt("rate_request", 0), 0);
        EXPECT_EQ(Utils::CurrVersion(), "2021_11_4");
        engine::PreferenceStore::deleteAll();
    }
    Utils::CurrVersion("2021_11_4");
    Utils::LevelScore(1, 7000);
    EXPECT_FALSE(Utils::ApplyDataVersion());
    EXPECT_EQ(Utils::LevelScore(1), 7000);
}

TEST_F(StoredProgress, AnUnreadableVersionEntryIsWrittenAgainAndTheScoresKept) {
    // Not a store of another version: a damaged entry of this one. Wiping it would lose every score.
    const int masked = 6000 ^ Utils::kScoreMask;
    // The file holds the masked score because LevelScore unmasks what it reads.
    const std::string ints = "\"ints\": {\"LV_1_SCORE\": " + std::to_string(masked) + ", \"SOUND\": 0}";
    // Two kinds of damage: a version that is a number instead of text, and a strings section that
    // is a list instead of an object. The ints section is intact in both.
    for (const std::string& strings : {std::string("{\"version\": 2021}"), std::string("[\"2021_11_4\"]")}) {
        SCOPED_TRACE(strings);
        // Also removes the .broken file of the previous round, so the check for it below speaks
        // for this round alone.
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        std::ofstream(dir_ / "prefs.json") << "{" + ints + ", \"strings\": " + strings + "}";
        engine::PreferenceStore::setDirectory(dir_.string());
        EXPECT_FALSE(Utils::ApplyDataVersion());
        EXPECT_EQ(Utils::LevelScore(1), 6000);
        EXPECT_FALSE(Utils::IsSound());
        EXPECT_EQ(Utils::CurrVersion(), "2021_11_4");
        EXPECT_TRUE(std::filesystem::exists(dir_ / "prefs.json.broken"));
        engine::PreferenceStore::setDirectory(dir_.string());  // and so it is on the disk
        EXPECT_EQ(Utils::LevelScore(1), 6000);
        EXPECT_FALSE(Utils::ApplyDataVersion());
    }
}
