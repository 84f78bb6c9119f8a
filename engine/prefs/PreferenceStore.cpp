#include "engine/prefs/PreferenceStore.h"

#include <SDL.h>

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <filesystem>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <vector>

#include "engine/core/Log.h"
#include "engine/data/JsonText.h"
#include "engine/prefs/StoreWriter.h"
#include "engine/util/RegularFile.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace engine {
namespace {

constexpr const char* kFileName = "prefs.json";
// Each write's temporary file is "prefs.json.tmp.PID.N": two games sharing a folder never write
// the same one, and whatever lies at a fixed name (a folder left at prefs.json.tmp) cannot block
// writes. One whose game is gone was cut short and is removed at the next start.
constexpr const char* kTempPrefix = "prefs.json.tmp";

struct Store {
    bool dirChosen = false;
    std::string dir;
    bool loaded = false;
    std::map<std::string, int> ints;
    std::map<std::string, std::string> strings;
    bool writeFailureLogged = false;  // one line per folder until a write succeeds again
    bool memoryOnly = false;          // the file there could not be read: it is left alone
    std::size_t bytes = 0;            // the compact file's size for what is held (see entryBytes)
    bool fullLogged = false;          // one warning per folder for keys refused when full
    // Keys the file held in a form that could not be read, and sections that were no object.
    std::set<std::string> unreadable;
    bool intsUnreadable = false, stringsUnreadable = false;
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
// The copies kept of broken files: prefs.json.broken (the newest), then .broken.1 and .broken.2.
constexpr int kBrokenCopies = 3;
// Thousands of times what the game writes: anything bigger is not a store of this game.
constexpr std::uintmax_t kMaxFileBytes = 1 << 20;
// What the game itself keeps within, so that whatever it writes it reads back: a new key past
// either limit is refused (with a warning), an old one is never dropped for it.
constexpr std::size_t kMaxKeys = 20000;
constexpr std::size_t kMaxWrittenBytes = kMaxFileBytes - 4096;
// {"ints":{},"strings":{}} and the closing newline.
constexpr std::size_t kSkeletonBytes = 25;

std::string compact(const json& value) { return value.dump(-1, ' ', false, json::error_handler_t::replace); }

// What one key adds to the compact file: "key":value and its comma.
std::size_t entryBytes(const std::string& key, const json& value) {
    return compact(json(key)).size() + 2 + compact(value).size();
}

std::size_t storeBytes(const Store& s) {
    std::size_t bytes = kSkeletonBytes;
    for (auto& [key, value] : s.ints) bytes += entryBytes(key, value);
    for (auto& [key, value] : s.strings) bytes += entryBytes(key, value);
    return bytes;
}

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
    if (!jsonDepthWithin(text, 8)) {
        r.brokenWhy = "not a store: nested too deeply";
        return r;
    }
    json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded()) {
        r.brokenWhy = text.empty() ? "empty" : "not valid JSON";
        return r;
    }
    if (!doc.is_object()) {
        r.brokenWhy = "not a JSON object";
        return r;
    }
    for (auto& [section, value] : doc.items()) {
        if (section != "ints" && section != "strings") {
            r.dropped.push_back("\"" + section + "\" (not a section of the store)");
        } else if (!value.is_object()) {
            r.dropped.push_back("\"" + section + "\" (not an object)");
            (section == "ints" ? into.intsUnreadable : into.stringsUnreadable) = true;
        }
    }
    if (auto it = doc.find("ints"); it != doc.end() && it->is_object())
        for (auto& [key, value] : it->items()) {
            if (isInt32(value)) {
                into.ints[key] = value.get<int>();
            } else {
                r.dropped.push_back("ints/" + key + " (not a 32-bit integer)");
                into.unreadable.insert(key);
            }
        }
    if (auto it = doc.find("strings"); it != doc.end() && it->is_object())
        for (auto& [key, value] : it->items()) {
            if (!value.is_string()) {
                r.dropped.push_back("strings/" + key + " (not text)");
                into.unreadable.insert(key);
            } else if (into.ints.count(key)) {
                r.dropped.push_back("strings/" + key + " (the key also holds an integer)");
            } else {
                into.strings[key] = value.get<std::string>();
            }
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

fs::path brokenCopy(const fs::path& dir, int age) {
    return dir / (age == 0 ? std::string(kBrokenName) : std::string(kBrokenName) + "." + std::to_string(age));
}

// A copy of a store that is about to be rewritten without some of what it held, so nothing the
// player had is lost for good; the older copies move down one place and the oldest of
// kBrokenCopies goes. Empty on success, else why not.
std::string keepAside(const fs::path& file, const fs::path& dir) {
    std::error_code ec;
    for (int age = kBrokenCopies - 1; age > 0; --age) {
        const fs::path older = brokenCopy(dir, age - 1);
        if (fs::is_regular_file(older, ec)) fs::rename(older, brokenCopy(dir, age), ec);
    }
    fs::copy_file(file, brokenCopy(dir, 0), fs::copy_options::overwrite_existing, ec);
    return ec ? ec.message() : std::string();
}

// Temporary files of writes cut short: the game's own pattern, of a process that is gone.
void removeStaleTemporaries(const fs::path& dir) {
    std::error_code ec;
    const std::string prefix = std::string(kTempPrefix) + ".";
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        std::error_code typeError;
        if (!it->is_regular_file(typeError)) continue;
        if (name == kTempPrefix) {  // the fixed name of older versions of the game
            fs::remove(it->path(), typeError);
            continue;
        }
        if (name.rfind(prefix, 0) != 0) continue;
        const std::string rest = name.substr(prefix.size());
        const std::size_t dot = rest.find('.');
        if (dot == std::string::npos || dot == 0 || rest.find_first_not_of("0123456789.") != std::string::npos)
            continue;
        const long pid = std::strtol(rest.substr(0, dot).c_str(), nullptr, 10);
        const bool alive = pid > 0 && pid != ::getpid() && (::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM);
        if (!alive) fs::remove(it->path(), typeError);
    }
}

fs::path temporaryFile(const std::string& dir) {
    static std::atomic<unsigned long> next{0};
    return fs::path(dir) / (std::string(kTempPrefix) + "." + std::to_string(::getpid()) + "." + std::to_string(next++));
}

void readStore() {
    Store& s = store();
    if (s.loaded) return;
    s.loaded = true;
    s.ints.clear();
    s.strings.clear();
    s.unreadable.clear();
    s.intsUnreadable = s.stringsUnreadable = false;
    s.bytes = kSkeletonBytes;
    const std::string& dir = chosenDirectory();
    if (dir.empty()) return;
    const fs::path file = fs::path(dir) / kFileName;
    std::error_code ec;
    removeStaleTemporaries(dir);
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
        std::string why;
        std::optional<std::string> read = readRegularFile(file, &why, kMaxFileBytes);
        if (!read) return memoryOnly(why);
        text = std::move(*read);
        result = parseStore(text, s);
        s.bytes = storeBytes(s);
    }
    if (result.brokenWhy.empty() && result.dropped.empty()) return;
    const fs::path copy = brokenCopy(dir, 0);
    const std::string copyFailed = keepAside(file, dir);
    if (!copyFailed.empty()) {
        s.ints.clear();
        s.strings.clear();
        s.bytes = kSkeletonBytes;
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
    // Compact, so that what was read back within the size limit is written within it too. Bytes
    // that are not UTF-8 cannot go into JSON text; they are replaced rather than lost whole.
    return compact(doc) + "\n";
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
    const fs::path temp = temporaryFile(dir);
    if (inBackground())
        writer().post(file, temp, serialize(s));
    else
        reportWrite(file, writeStoreFile(file, temp, serialize(s)));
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

// Whether a change of key from `before` bytes to `after` bytes keeps the store within its limits;
// logs the first refusal.
bool roomFor(const std::string& key, bool isNew, std::size_t before, std::size_t after) {
    Store& s = store();
    const std::size_t keys = s.ints.size() + s.strings.size();
    const bool tooMany = isNew && keys >= kMaxKeys;
    if (!tooMany && (after <= before || s.bytes - before + after <= kMaxWrittenBytes)) return true;
    if (!s.fullLogged) {
        s.fullLogged = true;
        Log::warning("prefs: the store is full (" + std::to_string(keys) + " keys, " + std::to_string(s.bytes) +
                     " bytes; at most " + std::to_string(kMaxKeys) + " keys and " + std::to_string(kMaxWrittenBytes) +
                     " bytes); '" + key + "' is not stored, the keys held are kept");
    }
    return false;
}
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
    s.fullLogged = false;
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
    const auto text = s.strings.find(key);
    const bool isNew = it == s.ints.end() && text == s.strings.end();
    const std::size_t before = it != s.ints.end()        ? entryBytes(key, it->second)
                               : text != s.strings.end() ? entryBytes(key, text->second)
                                                         : 0;
    const std::size_t after = entryBytes(key, value);
    if (!roomFor(key, isNew, before, after)) return;
    s.bytes = s.bytes - before + after;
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
    const auto number = s.ints.find(key);
    const bool isNew = it == s.strings.end() && number == s.ints.end();
    const std::size_t before = it != s.strings.end()    ? entryBytes(key, it->second)
                               : number != s.ints.end() ? entryBytes(key, number->second)
                                                        : 0;
    const std::size_t after = entryBytes(key, value);
    if (!roomFor(key, isNew, before, after)) return;
    s.bytes = s.bytes - before + after;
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
    std::size_t before = 0;
    if (auto it = s.ints.find(key); it != s.ints.end()) before = entryBytes(key, it->second);
    if (auto it = s.strings.find(key); it != s.strings.end()) before = entryBytes(key, it->second);
    if (s.ints.erase(key) + s.strings.erase(key) > 0) {
        s.bytes -= before;
        save();
    }
}

void PreferenceStore::deleteAll() {
    load();
    Store& s = store();
    s.ints.clear();
    s.strings.clear();
    s.bytes = kSkeletonBytes;
    save();
}

bool PreferenceStore::wasUnreadable(const std::string& key) {
    load();
    const Store& s = store();
    return s.unreadable.count(key) > 0 || s.intsUnreadable || s.stringsUnreadable;
}

void PreferenceStore::writeDump(json& out) {
    load();
    out = json::object();
    for (auto& [key, value] : store().ints) out[key] = value;
    for (auto& [key, value] : store().strings) out[key] = value;
}

}  // namespace engine
