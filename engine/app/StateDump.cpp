/*
 * Turns the engine's state into JSON text and puts it in files. dumpText has writeDump fill one
 * object: the engine's own keys, the registered sections in the order their keys were first added,
 * then the log. traceFrame adds that text as a line, which needs a successful openTrace first;
 * writeDumpAndCloseTrace writes it to the dump file and ends the trace. The section list is one
 * per process, while failures at the end are kept in the engine's outputFailed_.
 */
#include "engine/app/StateDump.h"

#include <cstdio>
#include <nlohmann/json.hpp>
#include <utility>
#include <vector>

#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/prefs/PreferenceStore.h"

namespace engine {
namespace {
std::vector<std::pair<std::string, Engine::DumpSection>>& dumpSections() {
    static std::vector<std::pair<std::string, Engine::DumpSection>> s;
    return s;
}
}  // namespace

bool TraceFile::open(const std::string& path) {
    out_.clear();
    out_.open(path, std::ios::trunc);
    open_ = out_.good();
    return open_;
}

void TraceFile::writeLine(const std::string& text) { out_ << text << std::endl; }

bool TraceFile::close() {
    open_ = false;
    out_.close();
    // A failed writeLine leaves its error bit set through close, so this one result covers the
    // whole trace.
    return static_cast<bool>(out_);
}

bool writeDumpFile(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::trunc);
    out << text << '\n';
    // Buffered text may fail only when flushed, so the close comes before the check.
    out.close();
    return static_cast<bool>(out);
}

void Engine::addDumpSection(const std::string& key, DumpSection section) {
    for (auto& s : dumpSections())
        if (s.first == key) {
            // The key keeps its place in the order; only its writer changes.
            s.second = std::move(section);
            return;
        }
    dumpSections().emplace_back(key, std::move(section));
}

bool Engine::openTrace() {
    if (options_.traceFile.empty()) return true;
    if (!trace_) trace_ = std::make_unique<TraceFile>();
    if (trace_->open(options_.traceFile)) return true;
    std::fprintf(stderr, "gritmarch: --trace %s: cannot be written\n", options_.traceFile.c_str());
    return false;
}

void Engine::traceFrame() {
    // With traceEvery at 3, frames 0, 3 and 6 are written; as a divisor it must not be 0.
    if (trace_ && trace_->isOpen() && runFrame_ % options_.traceEvery == 0) trace_->writeLine(dumpText());
}

void Engine::writeDumpAndCloseTrace() {
    if (!options_.dumpFile.empty() && !writeDumpFile(options_.dumpFile, dumpText())) {
        std::fprintf(stderr, "gritmarch: --dump %s: cannot be written\n", options_.dumpFile.c_str());
        outputFailed_ = true;
    }
    if (trace_ && trace_->isOpen() && !trace_->close()) {
        std::fprintf(stderr, "gritmarch: --trace %s: writing failed\n", options_.traceFile.c_str());
        outputFailed_ = true;
    }
}

void Engine::writeDump(nlohmann::json& out) const {
    out["frame"] = Time::frameCount();
    if (demo_) out["demo"] = true;  // a recorded run is playing (the menu's demo)
    out["time"] = Time::time();
    out["timeScale"] = Time::timeScale();
    out["scene"] = scene_ ? scene_->name() : "";
    writeCensus(out["census"]);
    PreferenceStore::writeDump(out["prefs"]);
    for (auto& [key, section] : dumpSections()) {
        try {
            if (key.empty())
                section(out);  // a writer of several top-level keys
            else
                section(out[key]);
        } catch (const std::exception& e) {
            // Replaces whatever the section had put under its key before it threw; the sections
            // after it still run.
            out[key] = std::string("error: ") + e.what();
        }
    }
    // Comes last so that lines logged by the sections are included.
    out["log"] = Log::lines();
}

void Engine::writeCensus(nlohmann::json& out) const {
    // What lives in the scene: a soak compares these between rounds to find objects never freed.
    long nodes = 0;
    nlohmann::json roots = nlohmann::json::object();
    if (scene_)
        for (auto& root : scene_->roots()) {
            if (root->isDestroyed()) continue;
            root->forEachInTree([&](const Node&) { ++nodes; });
            auto& count = roots[root->name()];
            // A new name starts as null: two roots sharing a name count 1, then 2.
            count = count.is_null() ? 1 : count.get<long>() + 1;
        }
    out["nodes"] = nodes;
    out["components"] = scene_ ? scene_->componentCount() : 0;
    out["roots"] = std::move(roots);
}

// The indent of -1 keeps the object on one line, as the trace needs.
std::string Engine::dumpText() const {
    nlohmann::json out = nlohmann::json::object();
    writeDump(out);
    // Whatever the game read, what it writes is UTF-8: bytes that are not are replaced.
    return out.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace engine
