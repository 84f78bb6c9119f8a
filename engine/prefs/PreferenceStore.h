#pragma once
// What the game remembers: integer and text values by key, in one file written atomically.
// The file is DIR/prefs.json, {"ints": {...}, "strings": {...}}; a key holds one type at a time.
// Every change is written through at once (temporary file, flushed to disk, renamed over the old),
// so a crash mid-write leaves the old store or the new one (a stale temporary file is removed at
// the next start). The player's scores must survive anything found on the disk: a key of the
// wrong type is dropped alone; a file that is not a store at all (or above 1 MB) is copied to
// prefs.json.broken before anything replaces it (the last three copies are kept: .broken, .broken.1,
// .broken.2); a file that cannot be read is never overwritten
// and the values live in memory, as they do when the folder cannot be written. Each of these is
// one warning naming the file. The file is written compact, and a new key that would take the store
// past 20,000 keys or its size limit is refused with a warning, so whatever the game writes it
// reads back. Nothing here throws.
//
// While the game runs, the writes happen on a writer thread of their own (writeInBackground): a
// flush to disk takes milliseconds on a desktop and can take tens of them on a phone's storage,
// and a cleared level must not freeze for it. Each change still takes a snapshot of the whole
// store at once; the writer writes the newest one and skips any older one it has not reached.
// A write that fails is reported at the next flush(), so the log stays the same from run to run.
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace engine {

class PreferenceStore {
public:
    /// The folder of the store file; SDL_GetPrefPath unless set (--prefs-dir). Drops what is in
    /// memory; the next access reads the store found there.
    static void setDirectory(const std::string& dir);
    /// The folder in use; empty when the platform gave none (then nothing is kept across launches).
    static std::string directory();
    /// The store file inside directory().
    static std::string filePath();

    /// Writes go to the writer thread (on) or happen before a change returns (off, the default).
    /// Switching it off waits for the writer first.
    static void writeInBackground(bool on);
    /// Waits until every change made so far is on the disk (or its failure is logged).
    static void flush();

    /// From now on changes live in memory only, and endSandbox() puts back the values of this
    /// moment: a demo playing a level never touches the player's scores.
    static void beginSandbox();
    static void endSandbox();

    static int getInt(const std::string& key, int defaultValue = 0);
    static void setInt(const std::string& key, int value);
    static std::string getString(const std::string& key, const std::string& defaultValue = "");
    static void setString(const std::string& key, const std::string& value);
    static bool hasKey(const std::string& key);
    static void deleteKey(const std::string& key);
    static void deleteAll();

    /// Whether the file read held this key (or a whole section) in a form that could not be
    /// read: the key is then absent, though the file had it.
    static bool wasUnreadable(const std::string& key);

    /// Every stored key with its raw value: integers as numbers, texts as strings.
    static void writeDump(nlohmann::json& out);
};

}  // namespace engine
