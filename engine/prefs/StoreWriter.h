#pragma once
// Putting the preference store's text on the disk: into a temporary file beside the store, flushed
// to disk, renamed over the store, and the rename flushed, so a crash or a power cut leaves the
// old store or the new one. Either at once, or by a writer thread that takes the newest text it
// was given and skips older ones it has not begun: a sync costs milliseconds on a desktop and can
// cost tens on a phone, and no frame of the game should wait for one.
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace engine {

/// Writes text to file through temp (both in the same folder, which is made when missing); empty
/// when it worked, else why not. Touches nothing but the disk, so any thread may run it.
std::string writeStoreFile(const std::filesystem::path& file, const std::filesystem::path& temp,
                           const std::string& text);

/// The writer thread, started by the first text it is given. What its writes found is kept for
/// the game's thread to report (the log is the game thread's alone).
class StoreWriter {
public:
    struct Outcome {
        std::filesystem::path file;
        std::string why;  ///< empty when the write worked
    };

    ~StoreWriter() { stop(); }  // at exit a text still waiting is written first

    /// Hands over the text to write; a text given before it and not yet begun is skipped.
    void post(std::filesystem::path file, std::filesystem::path temp, std::string text);
    /// Waits until nothing is waiting or being written; what the writes found since the last wait.
    std::vector<Outcome> wait();
    /// Writes what is waiting, then ends the thread.
    void stop();

private:
    struct Job {
        std::filesystem::path file, temp;
        std::string text;
    };
    void run();

    std::mutex mutex_;
    std::condition_variable wake_, idle_;
    std::optional<Job> pending_;
    bool writing_ = false;
    bool stopping_ = false;
    std::vector<Outcome> outcomes_;
    std::thread thread_;
};

}  // namespace engine
