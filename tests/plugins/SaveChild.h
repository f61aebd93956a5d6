#pragma once
// Saves in child processes, as another instance of the program makes them: started, watched
// through what they hold open, signalled and waited for, as the person running them (their
// user, their state folder) would. Header only, for the tests of saving.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "platform/FileDescriptor.h"
#include "plugins/FileTypeHarness.h"
#include "support/FileRights.h"
#include "support/ForkedChild.h"
#include "support/ReadOnlyMount.h"
#include "support/TempDir.h"

namespace zuv::test {

struct Outcome {
    bool saved = false;
    std::string message;
    // What a reader of a pipe or terminal received.
    std::string received;
};

// A save as Intel HEX of the buffer's first `size` bytes to path, in a child process that
// `prepare` readies first, so that a save that blocks or a signal that ends the program fails
// the case, not the test.
inline Child StartSave(FileTypeWorld& world, const std::string& path,
                       const std::function<void()>& prepare, uint32_t size = 4) {
    return StartChild([&] {
        prepare();
        zuv::TNFileType& type = world.Type("IntelHex");
        const bool saved = type.SaveFile(path, 0, 0, 0, static_cast<int32_t>(size - 1));
        return (saved ? "1" : "0") + type.GetErrorString();
    });
}

// Waits for the save to end; `reader` (non-blocking, -1 for none) is drained meanwhile, from
// `readerWaits` after the start on, as a slow reader would.
inline Outcome EndSave(Child& save, int reader = -1, std::chrono::milliseconds readerWaits = {}) {
    Outcome outcome;
    int status = 0;
    const auto start = std::chrono::steady_clock::now();
    const auto deadline = start + std::chrono::seconds(10);
    while (::waitpid(save.pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > start + readerWaits)
            Drain(reader, outcome.received);
        if (std::chrono::steady_clock::now() > deadline) {
            ::kill(save.pid, SIGKILL);
            ::waitpid(save.pid, &status, 0);
            outcome.message = "the save did not end";
            return outcome;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    Drain(reader, outcome.received);
    if (WIFSIGNALED(status)) {
        outcome.message = "the program was ended by signal " + std::to_string(WTERMSIG(status));
        return outcome;
    }
    std::string result;
    Drain(save.said.Get(), result);
    outcome.saved = result.starts_with("1");
    outcome.message =
        result.empty() ? "the child ended with status " + std::to_string(status) : result.substr(1);
    return outcome;
}

// A user the system knows nothing of: no name, no home.
constexpr uid_t UserWithoutEntry = 54321;

// The user's state folder, where saves keep what they need while they write in place.
inline void KeepStateIn(const std::string& folder) {
    ::setenv("XDG_STATE_HOME", folder.c_str(), 1);
}

// What saves keep in the state folder, by name; nothing when they never kept anything there.
inline std::vector<std::string> KeptNames(const std::string& state) {
    const std::string kept = state + "/zuv/saves";
    return std::filesystem::exists(kept) ? TempDir::Names(kept) : std::vector<std::string>{};
}

// The state folder on a file system with room for a few KiB only, in a mount namespace of the
// calling child.
inline void StateFolderNearlyFull() {
    const char* state = std::getenv("XDG_STATE_HOME");
    if (!state || !detail::EnterOwnNamespaces() ||
        ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        ::mount("tmpfs", state, "tmpfs", 0, "size=16k") != 0)
        ::_exit(3);
}

// Hands the file or folder to the person that BecomeUser makes of a test run as root.
inline void GiveToPerson(const std::string& path) {
    if (::geteuid() == 0) {
        EXPECT_EQ(::chown(path.c_str(), Nobody, Nobody), 0) << path;
    }
}

// Sends the child the signal once a file it holds open passes `reached` (its path and size);
// false when the child ended first or the moment did not come within 10 s (the child is then
// killed).
inline bool
SignalWhen(pid_t child, int signal,
           const std::function<bool(const std::string& path, uintmax_t size)>& reached) {
    const std::string open = "/proc/" + std::to_string(child) + "/fd";
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < deadline) {
        std::error_code ec;
        for (std::filesystem::directory_iterator it(open, ec), end; !ec && it != end;
             it.increment(ec)) {
            std::error_code unreadable;
            const std::string path = std::filesystem::read_symlink(it->path(), unreadable).string();
            const uintmax_t size = std::filesystem::file_size(it->path(), unreadable);
            if (!unreadable && reached(path, size))
                return ::kill(child, signal) == 0;
        }
        // Ended, and left for the caller to wait for.
        siginfo_t ended{};
        if (::waitid(P_PID, static_cast<id_t>(child), &ended, WEXITED | WNOHANG | WNOWAIT) == 0 &&
            ended.si_pid == child)
            return false;
        std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
    ::kill(child, SIGKILL);
    return false;
}

// What the system holds of a file's pages (cachestat, Linux 6.5): how many are still to be
// written to the disk. Nothing when the system cannot tell.
struct PageCacheState {
    uint64_t cached, dirty, writeback, evicted, recentlyEvicted;
};
inline std::optional<PageCacheState> PagesOf(const std::string& path) {
    constexpr long CachestatCall = 451;
    // From the start to the end of the file.
    struct {
        uint64_t offset, length;
    } all{0, 0};
    PageCacheState state{};
    const platform::FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (::syscall(CachestatCall, file.Get(), &all, &state, 0) != 0)
        return std::nullopt;
    return state;
}

} // namespace zuv::test
