#include "engine/prefs/PreferenceStore.h"

#include <SDL.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>

#ifdef _WIN32
#include <io.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

#include "engine/core/Log.h"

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

// Reads the whole store or nothing: a value of the wrong type makes the file as broken as garbage.
bool parseStore(const std::string& text, Store& into, std::string& why) {
    json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded()) { why = "not valid JSON"; return false; }
    if (!doc.is_object()) { why = "not a JSON object"; return false; }
    std::map<std::string, int> ints;
    std::map<std::string, std::string> strings;
    if (auto it = doc.find("ints"); it != doc.end()) {
        if (!it->is_object()) { why = "\"ints\" is not an object"; return false; }
        for (auto& [key, value] : it->items()) {
            if (!value.is_number_integer() || value.get<long long>() < std::numeric_limits<int>::min() ||
                value.get<long long>() > std::numeric_limits<int>::max() ||
                (value.is_number_unsigned() && value.get<unsigned long long>() > std::numeric_limits<int>::max())) {
                why = "\"ints\"/" + key + " is not a 32-bit integer";
                return false;
            }
            ints[key] = value.get<int>();
        }
    }
    if (auto it = doc.find("strings"); it != doc.end()) {
        if (!it->is_object()) { why = "\"strings\" is not an object"; return false; }
        for (auto& [key, value] : it->items()) {
            if (!value.is_string()) { why = "\"strings\"/" + key + " is not text"; return false; }
            if (ints.count(key)) { why = "key " + key + " is both an integer and a text"; return false; }
            strings[key] = value.get<std::string>();
        }
    }
    into.ints = std::move(ints);
    into.strings = std::move(strings);
    return true;
}

void load() {
    Store& s = store();
    if (s.loaded) return;
    s.loaded = true;
    s.ints.clear();
    s.strings.clear();
    const std::string& dir = chosenDirectory();
    if (dir.empty()) return;
    const fs::path file = fs::path(dir) / kFileName;
    std::error_code ec;
    if (!fs::exists(file, ec)) return;  // a fresh installation
    std::ifstream in(file, std::ios::binary);
    std::string text;
    if (in) text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (!in || in.bad()) {
        Log::warning("prefs: " + file.string() + " cannot be read; starting with an empty store");
        return;
    }
    std::string why;
    if (!parseStore(text, s, why))
        Log::warning("prefs: " + file.string() + " is broken (" + why + "); starting with an empty store");
}

bool syncFile(std::FILE* f) {
    if (std::fflush(f) != 0) return false;
#ifdef _WIN32
    return _commit(_fileno(f)) == 0;
#else
    return fsync(fileno(f)) == 0;
#endif
}

// Makes the rename itself survive a power cut.
void syncDirectory(const fs::path& dir) {
#ifndef _WIN32
    int fd = ::open(dir.c_str(), O_RDONLY);
    if (fd >= 0) {
        fsync(fd);
        ::close(fd);
    }
#else
    (void)dir;
#endif
}

std::string serialize(const Store& s) {
    json doc = {{"ints", json::object()}, {"strings", json::object()}};
    for (auto& [key, value] : s.ints) doc["ints"][key] = value;
    for (auto& [key, value] : s.strings) doc["strings"][key] = value;
    // Bytes that are not UTF-8 cannot go into JSON text; they are replaced rather than lost whole.
    return doc.dump(1, ' ', false, json::error_handler_t::replace) + "\n";
}

void save() {
    Store& s = store();
    const std::string& dir = chosenDirectory();
    if (dir.empty()) return;
    const fs::path folder(dir);
    const fs::path file = folder / kFileName;
    const fs::path temp = folder / kTempName;
    const std::string text = serialize(s);
    std::string why;
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (std::FILE* f = std::fopen(temp.string().c_str(), "wb")) {
        const bool written = std::fwrite(text.data(), 1, text.size(), f) == text.size() && syncFile(f);
        if (!written) why = std::strerror(errno);
        if (std::fclose(f) != 0 && why.empty()) why = std::strerror(errno);
        if (why.empty()) {
            fs::rename(temp, file, ec);
            if (ec) why = ec.message();
        }
        if (!why.empty()) fs::remove(temp, ec);
    } else {
        why = std::strerror(errno);
    }
    if (why.empty()) {
        syncDirectory(folder);
        s.writeFailureLogged = false;
        return;
    }
    if (!s.writeFailureLogged) {
        s.writeFailureLogged = true;
        Log::error("prefs: cannot write " + file.string() + " (" + why + "); keeping values in memory");
    }
}

}  // namespace

void PreferenceStore::setDirectory(const std::string& dir) {
    Store& s = store();
    s.dirChosen = true;
    s.dir = dir;
    s.loaded = false;
    s.ints.clear();
    s.strings.clear();
    s.writeFailureLogged = false;
}

std::string PreferenceStore::directory() { return chosenDirectory(); }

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
