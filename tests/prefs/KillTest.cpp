// A player's scores survive the game being killed at any moment: a child process writes scores in
// a loop and is killed with SIGKILL at random moments, again and again. After every kill the store
// reads back whole, holding one of the states the child wrote (never an older one than before the
// kill), never a broken or empty file: with writes made before each change returns, and with the
// writer thread the game uses.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <thread>

#include "engine/core/Log.h"
#include "engine/prefs/PreferenceStore.h"

using engine::PreferenceStore;
namespace fs = std::filesystem;

namespace {

// The child: carries on from what the store holds, writing three keys of one round at a time.
// Each key is its own write, so a kill between two leaves a store of mixed rounds: each key must
// still hold the value of this round or of the one before.
[[noreturn]] void writeScoresForever(const std::string& dir, bool inBackground) {
    PreferenceStore::setDirectory(dir);
    PreferenceStore::writeInBackground(inBackground);
    for (int round = PreferenceStore::getInt("Round") + 1;; ++round) {
        PreferenceStore::setInt("Score", round * 10);
        PreferenceStore::setString("Name", "player" + std::to_string(round));
        PreferenceStore::setInt("Round", round);
    }
}

class PrefsUnderKill : public ::testing::TestWithParam<bool> {};

INSTANTIATE_TEST_SUITE_P(Writes, PrefsUnderKill, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "InTheBackground" : "BeforeReturning"; });

TEST_P(PrefsUnderKill, EveryKillLeavesTheOldOrTheNewValueOfEveryKey) {
    engine::Log::setPrintLevel(engine::Log::Level::Off);
    const fs::path dir = fs::path(GRITMARCH_BINARY_DIR) / "scratch" / (GetParam() ? "prefs-kill-bg" : "prefs-kill");
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::mt19937 random(17);
    // Kills come within 6 ms of the start; until the writer has written once, that bound doubles,
    // as a slow machine (an emulator) may take longer than that to start it.
    int maxDelayMicros = 6000;
    int lastRound = 0, killedMidWrite = 0;
    const int kills = 200;
    for (int kill = 0; kill < kills; ++kill) {
        const pid_t child = fork();
        ASSERT_GE(child, 0) << "fork failed";
        if (child == 0) writeScoresForever(dir.string(), GetParam());
        std::this_thread::sleep_for(
            std::chrono::microseconds(std::uniform_int_distribution<int>(0, maxDelayMicros)(random)));
        ASSERT_EQ(::kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer ended on its own, status " << status;
        // The child's temporary file, named after its process, left when the kill came mid-write.
        for (const auto& entry : fs::directory_iterator(dir))
            if (entry.path().filename().string().rfind("prefs.json.tmp." + std::to_string(child) + ".", 0) == 0) {
                ++killedMidWrite;
                break;
            }
        if (!fs::exists(dir / "prefs.json")) {
            ASSERT_EQ(lastRound, 0) << "kill " << kill << ": the store file is gone";
            maxDelayMicros = std::min(maxDelayMicros * 2, 1000000);
            continue;  // killed before its first write
        }

        std::ifstream in(dir / "prefs.json", std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        ASSERT_FALSE(text.empty()) << "kill " << kill << ": empty store file";
        const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
        ASSERT_FALSE(doc.is_discarded()) << "kill " << kill << ": broken store file:\n" << text;

        PreferenceStore::setDirectory(dir.string());
        const int round = PreferenceStore::getInt("Round");
        ASSERT_GE(round, lastRound) << "kill " << kill << ": the store went back in time";
        // Score and Name are written before Round: they are of this round or the next.
        const int scoreRound = PreferenceStore::getInt("Score") / 10;
        ASSERT_TRUE(scoreRound == round || scoreRound == round + 1) << "kill " << kill << ":\n" << text;
        const std::string name = PreferenceStore::getString("Name");
        ASSERT_TRUE(round == 0 || name == "player" + std::to_string(round) ||
                    name == "player" + std::to_string(round + 1))
            << "kill " << kill << ":\n"
            << text;
        lastRound = round;
    }
    std::cout << "[ kills    ] " << kills << " kills, " << killedMidWrite << " of them during a write, " << lastRound
              << " rounds written\n";
    EXPECT_GT(lastRound, 0) << "the writer never got to write";
    fs::remove_all(dir);
}

}  // namespace
