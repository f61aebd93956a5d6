#pragma once
// Paths that name no regular file, the neighbours of a named pipe chosen as a data file: a named
// pipe that nobody writes and one that is held open for writing, a socket and a folder, made in
// the test's folder, and the character device /dev/zero. While the object lives, a reader stuck
// in a pipe that nobody writes is freed after a few seconds, so that a test of a reader that
// would wait for ever fails instead of hanging; PipeWasStuck() then tells.
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "support/TempDir.h"

namespace zuv::test {

class NonRegularFiles {
public:
    struct TFile {
        std::string path;
        // As the program names it: "a named pipe", "a character device", ...
        std::string kind;
    };

    explicit NonRegularFiles(const TempDir& dir);
    ~NonRegularFiles();
    NonRegularFiles(const NonRegularFiles&) = delete;
    NonRegularFiles& operator=(const NonRegularFiles&) = delete;

    const std::vector<TFile>& All() const { return files_; }
    bool PipeWasStuck() const { return stuck_; }

private:
    void Watch();

    std::vector<TFile> files_;
    std::string unwritten_;
    int writer_ = -1;
    int socket_ = -1;
    std::atomic<bool> stuck_{false};
    std::mutex mutex_;
    std::condition_variable stop_;
    bool stopping_ = false;
    std::thread watch_;
};

} // namespace zuv::test
