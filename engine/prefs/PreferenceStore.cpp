#include "engine/prefs/PreferenceStore.h"

#include <SDL.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/core/Log.h"
#include "engine/data/JsonText.h"
#include "engine/prefs/StoreWriter.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace engine {
namespace {

constexpr const char* kFileName = "prefs.json";
constexpr const char* kTempName = "prefs.json.tmp";

struct Store {
    bool dirChosen = false;
    std::string dir;
    bool loaded = false;
    std::map<std::string, int> ints;
    std::map<std::string, std::string> strings;
    bool writeFailureLogged = false;  // one line per folder until a write succeeds again
    bool memoryOnly = false;          // the file there could not be read: it is left alone
    // A demo's changes: the values before it, put back when it ends; nothing is written meanwhile.
    bool sandboxed = false;
    std::map<std::string, int> savedInts;
    std::map<std::string, std::string> savedStrings;
};

Store& store() {
    static Store s;
    return s;
}

const std::string& chosenDirectory() {
    Store& s = store();
    if (!s.dirChosen) {
        s.dirChosen = true;
        if (char* path = SDL_GetPrefPath("Quellvane", "Gritmarch")) {
            s.dir = path;
            SDL_free(path);
        } else {
            Log::warning(std::string("prefs: no folder for the preference store (") + SDL_GetError() +
                         "), keeping values in memory only");
        }
    }
    return s.dir;
}

constexpr const char* kBrokenName = "prefs.json.broken";
// Thousands of times what the game writes: anything bigger is not a store of this game.
constexpr std::uintmax_t kMaxFileBytes = 1 << 20;

// What a store file held that could not be used: the file as a whole, or some of its keys.
struct ReadResult {
    std::string brokenWhy;             ///< set when nothing in the file can be used
    std::vector<std::string> dropped;  ///< "KEY (why)" for each key left out
};

bool isInt32(const json& value) {
    if (value.is_number_unsigned()) return value.get<unsigned long long>() <= std::numeric_limits<int>::max();
    if (!value.is_number_integer()) return false;
    const long long v = value.get<long long>();
    return v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max();
}

// Keeps every well-formed key; a key of the wrong type or range is left out and named.
ReadResult parseStore(const std::string& text, Store& into) {
    ReadResult r;
    if (!jsonDepthWithin(text, 8)) { r.brokenWhy = "not a store: nested too deeply"; return r; }
    json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded()) { r.brokenWhy = text.empty() ? "empty" : "not valid JSON"; return r; }
    if (!doc.is_object()) { r.brokenWhy = "not a JSON object"; return r; }
    for (auto& [section, value] : doc.items()) {
        if (section != "ints" && section != "strings") r.dropped.push_back("\"" + section + "\" (not a section of the store)");
        else if (!value.is_object()) r.dropped.push_back("\"" + section + "\" (not an object)");
    }
    if (auto it = doc.find("ints"); it != doc.end() && it->is_object())
        for (auto& [key, value] : it->items()) {
            if (isInt32(value)) into.ints[key] = value.get<int>();
            else r.dropped.push_back("ints/" + key + " (not a 32-bit integer)");
        }
    if (auto it = doc.find("strings"); it != doc.end() && it->is_object())
        for (auto& [key, value] : it->items()) {
            if (!value.is_string()) r.dropped.push_back("strings/" + key + " (not text)");
            else if (into.ints.count(key)) r.dropped.push_back("strings/" + key + " (the key also holds an integer)");
            else into.strings[key] = value.get<std::string>();
        }
    return r;
}

std::string listed(const std::vector<std::string>& items) {
    std::string out;
    const size_t shown = std::min<size_t>(items.size(), 10);
    for (size_t i = 0; i < shown; ++i) out += (i ? ", " : "") + items[i];
    if (items.size() > shown) out += " and " + std::to_string(items.size() - shown) + " more";
    return out;
}

// A copy of a store that is about to be rewritten without some of what it held, so nothing the
// player had is lost for good; an older copy is replaced. Empty on success, else why not.
std::string keepAside(const fs::path& file, const fs::path& copy) {
    std::error_code ec;
    fs::copy_file(file, copy, fs::copy_options::overwrite_existing, ec);
    return ec ? ec.message() : std::string();
}

void readStore() {
    Store& s = store();
    if (s.loaded) return;
    s.loaded = true;
    s.ints.clear();
    s.strings.clear();
    const std::string& dir = chosenDirectory();
    if (dir.empty()) return;
    const fs::path file = fs::path(dir) / kFileName;
    std::error_code ec;
    fs::remove(fs::path(dir) / kTempName, ec);  // left by a write that was cut short
    const fs::file_status status = fs::status(file, ec);
    if (!fs::exists(status)) return;  // a fresh installation
    auto memoryOnly = [&](const std::string& why) {
        // What cannot be read must not be overwritten either: it may hold the player's scores.
        s.memoryOnly = true;
        Log::warning("prefs: " + file.string() + " " + why + "; keeping values in memory only");
    };
    if (!fs::is_regular_file(status)) return memoryOnly("is not a file");
    const std::uintmax_t size = fs::file_size(file, ec);
    std::string text;
    ReadResult result;
    if (ec) return memoryOnly("cannot be read (" + ec.message() + ")");
    if (size > kMaxFileBytes) {
        result.brokenWhy = "larger than " + std::to_string(kMaxFileBytes >> 20) + " MB";
    } else {
        std::ifstream in(file, std::ios::binary);
        if (in) text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        if (!in || in.bad()) return memoryOnly("cannot be read");
        result = parseStore(text, s);
    }
    if (result.brokenWhy.empty() && result.dropped.empty()) return;
    const fs::path copy = fs::path(dir) / kBrokenName;
    const std::string copyFailed = keepAside(file, copy);
    if (!copyFailed.empty()) {
        s.ints.clear();
        s.strings.clear();
        return memoryOnly("is broken (" + (result.brokenWhy.empty() ? listed(result.dropped) : result.brokenWhy) +
                          ") and no copy could be kept (" + copyFailed + ")");
    }
    if (!result.brokenWhy.empty())
        Log::warning("prefs: " + file.string() + " is broken (" + result.brokenWhy + "); a copy is kept at " +
                     copy.string() + ", starting with an empty store");
    else
        Log::warning("prefs: " + file.string() + ": dropped " + listed(result.dropped) + "; a copy is kept at " +
                     copy.string());
}

std::string serialize(const Store& s) {
    json doc = {{"ints", json::object()}, {"strings", json::object()}};
    for (auto& [key, value] : s.ints) doc["ints"][key] = value;
    for (auto& [key, value] : s.strings) doc["strings"][key] = value;
    // Bytes that are not UTF-8 cannot go into JSON text; they are replaced rather than lost whole.
    return doc.dump(1, ' ', false, json::error_handler_t::replace) + "\n";
}

// What became of a write: one warning per folder until a write there works again.
void reportWrite(const fs::path& file, const std::string& why) {
    Store& s = store();
    if (why.empty()) {
        s.writeFailureLogged = false;
        return;
    }
    if (!s.writeFailureLogged) {
        s.writeFailureLogged = true;
        Log::warning("prefs: cannot write " + file.string() + " (" + why + "); keeping values in memory");
    }
}

StoreWriter& writer() {
    static StoreWriter w;
    return w;
}

bool& inBackground() {
    static bool on = false;
    return on;
}

void reportWrites() {
    for (const StoreWriter::Outcome& done : writer().wait()) reportWrite(done.file, done.why);
}

void writeStore() {
    Store& s = store();
    const std::string& dir = chosenDirectory();
    if (dir.empty() || s.memoryOnly || s.sandboxed) return;
    const fs::path file = fs::path(dir) / kFileName;
    const fs::path temp = fs::path(dir) / kTempName;
    if (inBackground()) writer().post(file, temp, serialize(s));
    else reportWrite(file, writeStoreFile(file, temp, serialize(s)));
}

// The store is used from components' hooks: a disk that misbehaves in a way not foreseen above
// must not throw into them.
template <class F>
void guarded(const char* what, F&& action) {
    try {
        action();
    } catch (const std::exception& e) {
        Log::warning(std::string("prefs: ") + what + " failed (" + e.what() + "); keeping values in memory");
        store().memoryOnly = true;
    }
}

void load() { guarded("reading the store", readStore); }
void save() { guarded("writing the store", writeStore); }

}  // namespace

void PreferenceStore::writeInBackground(bool on) {
    if (on == inBackground()) return;
    if (!on) {
        writer().stop();
        reportWrites();
    }
    inBackground() = on;
}

void PreferenceStore::flush() {
    if (inBackground()) guarded("writing the store", reportWrites);
}

void PreferenceStore::setDirectory(const std::string& dir) {
    flush();  // a write still on its way belongs to the old folder
    Store& s = store();
    s.dirChosen = true;
    s.dir = dir;
    s.loaded = false;
    s.ints.clear();
    s.strings.clear();
    s.writeFailureLogged = false;
    s.memoryOnly = false;
    s.sandboxed = false;
    s.savedInts.clear();
    s.savedStrings.clear();
}

std::string PreferenceStore::directory() { return chosenDirectory(); }

void PreferenceStore::beginSandbox() {
    Store& s = store();
    if (s.sandboxed) return;
    if (!s.loaded) load();
    s.savedInts = s.ints;
    s.savedStrings = s.strings;
    s.sandboxed = true;
}

void PreferenceStore::endSandbox() {
    Store& s = store();
    if (!s.sandboxed) return;
    s.ints = std::move(s.savedInts);
    s.strings = std::move(s.savedStrings);
    s.savedInts.clear();
    s.savedStrings.clear();
    s.sandboxed = false;
}

std::string PreferenceStore::filePath() {
    const std::string& dir = chosenDirectory();
    return dir.empty() ? std::string() : (fs::path(dir) / kFileName).string();
}

int PreferenceStore::getInt(const std::string& key, int defaultValue) {
    load();
    auto it = store().ints.find(key);
    return it == store().ints.end() ? defaultValue : it->second;
}

void PreferenceStore::setInt(const std::string& key, int value) {
    load();
    Store& s = store();
    auto it = s.ints.find(key);
    if (it != s.ints.end() && it->second == value) return;  // nothing to write
    s.strings.erase(key);
    s.ints[key] = value;
    save();
}

std::string PreferenceStore::getString(const std::string& key, const std::string& defaultValue) {
    load();
    auto it = store().strings.find(key);
    return it == store().strings.end() ? defaultValue : it->second;
}

void PreferenceStore::setString(const std::string& key, const std::string& value) {
    load();
    Store& s = store();
    auto it = s.strings.find(key);
    if (it != s.strings.end() && it->second == value) return;
    s.ints.erase(key);
    s.strings[key] = value;
    save();
}

bool PreferenceStore::hasKey(const std::string& key) {
    load();
    return store().ints.count(key) > 0 || store().strings.count(key) > 0;
}

void PreferenceStore::deleteKey(const std::string& key) {
    load();
    Store& s = store();
    if (s.ints.erase(key) + s.strings.erase(key) > 0) save();
}

void PreferenceStore::deleteAll() {
    load();
    Store& s = store();
    s.ints.clear();
    s.strings.clear();
    save();
}

void PreferenceStore::writeDump(json& out) {
    load();
    out = json::object();
    for (auto& [key, value] : store().ints) out[key] = value;
    for (auto& [key, value] : store().strings) out[key] = value;
}

}  // namespace engine
