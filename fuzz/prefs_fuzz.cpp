// libFuzzer target for the preference store file (prefs.json): whatever bytes are on the disk, the
// store starts (with what it could read) and never crashes; what it then writes reads back the same.
// Built and run by `make fuzz-prefs`, seeded with store files of the shape the game writes.
#include <cstdlib>
#include <nlohmann/json.hpp>

#include "engine/prefs/PreferenceStore.h"
#include "fuzz/FuzzSupport.h"

using engine::PreferenceStore;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzsupport::quietLog();
    const auto& dir = fuzzsupport::scratchDir("prefs");
    fuzzsupport::writeFile(dir / "prefs.json", data, size);
    PreferenceStore::setDirectory(dir.string());
    nlohmann::json before;
    PreferenceStore::writeDump(before);
    volatile int sink = PreferenceStore::getInt("HighScore") + int(PreferenceStore::getString("Name").size());
    (void)sink;
    // Writing is slow (the store syncs to disk), so only some inputs try the round trip.
    if (size % 8 != 0) return 0;
    PreferenceStore::setInt("FuzzRound", int(size));
    nlohmann::json written;
    PreferenceStore::writeDump(written);
    PreferenceStore::setDirectory(dir.string());
    nlohmann::json reread;
    PreferenceStore::writeDump(reread);
    if (written != reread) std::abort();
    return 0;
}
