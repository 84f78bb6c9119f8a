/*
 * Writes a text to disk by way of a temporary file, on the caller's thread or on a writer thread.
 * post() leaves a job in a single slot, run() takes it out and writes it with the lock released,
 * and wait() collects the outcomes. The mutex guards the slot, the flags and the outcomes.
 */
#include "engine/prefs/StoreWriter.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <utility>

#ifdef _WIN32
#include <io.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

namespace fs = std::filesystem;

namespace engine {
namespace {

bool syncFile(std::FILE* f) {
    // fsync sees only what the system has been given, so the stdio buffer must be emptied first.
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

}  // namespace

// The first failure is the one reported, and a failed write or close prevents the rename, so the
// old store stays in place.
std::string writeStoreFile(const fs::path& file, const fs::path& temp, const std::string& text) {
    std::string why;
    std::error_code ec;
    fs::create_directories(file.parent_path(), ec);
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
    if (why.empty()) syncDirectory(file.parent_path());
    return why;
}

void StoreWriter::post(fs::path file, fs::path temp, std::string text) {
    std::lock_guard lock(mutex_);
    if (!thread_.joinable()) thread_ = std::thread([this] { run(); });
    // If B and then C arrive while A is being written, C replaces B in the slot and only A and C
    // reach the disk.
    pending_ = Job{std::move(file), std::move(temp), std::move(text)};
    wake_.notify_all();
}

std::vector<StoreWriter::Outcome> StoreWriter::wait() {
    std::unique_lock lock(mutex_);
    // run() empties the slot and sets writing_ under one lock, so a job in between is never
    // mistaken for idle.
    idle_.wait(lock, [&] { return !pending_ && !writing_; });
    return std::exchange(outcomes_, {});
}

void StoreWriter::stop() {
    {
        std::lock_guard lock(mutex_);
        // Set under the lock so the writer cannot miss it between testing its condition and going
        // to sleep.
        stopping_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
    // Cleared only after the join, so a thread started by a later post() does not quit early.
    stopping_ = false;
}

void StoreWriter::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [&] { return pending_ || stopping_; });
        // A waiting job is taken even when stopping, so the thread ends only with an empty slot.
        if (!pending_) return;
        Job job = std::move(*pending_);
        pending_.reset();
        writing_ = true;
        lock.unlock();
        std::string why;
        try {
            why = writeStoreFile(job.file, job.temp, job.text);
        } catch (const std::exception& e) {
            // An exception leaving the thread function would end the program, so its text becomes
            // the outcome.
            why = e.what();
        }
        lock.lock();
        writing_ = false;
        // Successes count too: they end a run of failures. Repeats of the last one say nothing new.
        if (outcomes_.empty() || outcomes_.back().file != job.file || outcomes_.back().why != why)
            outcomes_.push_back({std::move(job.file), std::move(why)});
        idle_.notify_all();
    }
}

}  // namespace engine
