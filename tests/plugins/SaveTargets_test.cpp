// Saving a data file to each kind of target a person may name, through a file-type library as
// the program calls it: what ends up on disk, what is left in the folder and the message.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <grp.h>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <termios.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "platform/FileDescriptor.h"
#include "plugins/FileTypeHarness.h"
#include "support/TempDir.h"

using namespace zuv::test;
using zuv::platform::FileDescriptor;

namespace {

namespace fs = std::filesystem;

const std::string OldContent = "old content\r\n";
constexpr uid_t Nobody = 65534;

struct Outcome {
    bool saved = false;
    std::string message;
    // What a reader of a pipe or terminal received.
    std::string received;
};

void Drain(int fd, std::string& into) {
    char chunk[4096];
    ssize_t got = 0;
    while (fd >= 0 && (got = ::read(fd, chunk, sizeof chunk)) > 0)
        into.append(chunk, static_cast<size_t>(got));
}

// Saves four bytes as Intel HEX to path in a child process that `restrict` prepares first, so
// that a save that blocks or a signal that ends the program fails the case, not the test. What
// the child saved arrives through a pipe; `reader` (non-blocking) is drained meanwhile.
Outcome SaveInChild(FileTypeWorld& world, const std::string& path,
                    const std::function<void()>& restrict, int reader) {
    int report[2];
    EXPECT_EQ(::pipe(report), 0);
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(report[0]);
        restrict();
        zuv::TNFileType& type = world.Type("IntelHex");
        const bool saved = type.SaveFile(path, 0, 0, 0, 3);
        const std::string result = (saved ? "1" : "0") + type.GetErrorString();
        const ssize_t put = ::write(report[1], result.data(), result.size());
        ::_exit(put == static_cast<ssize_t>(result.size()) ? 0 : 1);
    }
    ::close(report[1]);
    const FileDescriptor results(report[0]);
    Outcome outcome;
    int status = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (::waitpid(child, &status, WNOHANG) == 0) {
        Drain(reader, outcome.received);
        if (std::chrono::steady_clock::now() > deadline) {
            ::kill(child, SIGKILL);
            ::waitpid(child, &status, 0);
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
    Drain(results.Get(), result);
    outcome.saved = result.starts_with("1");
    outcome.message = result.empty() ? "" : result.substr(1);
    return outcome;
}

void AsAnotherUser() {
    // Root may write any folder: the person here may not.
    if (::geteuid() == 0 &&
        (::setgroups(0, nullptr) != 0 || ::setresgid(Nobody, Nobody, Nobody) != 0 ||
         ::setresuid(Nobody, Nobody, Nobody) != 0))
        ::_exit(2);
}

void UnderAFileSizeLimit() {
    std::signal(SIGXFSZ, SIG_DFL);
    const rlimit limit{20, 20};
    ::setrlimit(RLIMIT_FSIZE, &limit);
}

void AsIs() {}

// A save of 64 MiB killed once its new file holds some bytes, as kill -9 in the middle of a
// save would end it.
void KillASave(FileTypeWorld& world, const std::string& path) {
    constexpr uint32_t Size = 64 << 20;
    const pid_t child = ::fork();
    if (child == 0) {
        world.Reset(Size, 0x5A);
        world.Type("IntelHex").SaveFile(path, 0, 0, 0, Size - 1);
        ::_exit(0);
    }
    const std::string folder = fs::path(path).parent_path().string() + "/";
    const std::string open = "/proc/" + std::to_string(child) + "/fd";
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    bool killed = false;
    while (!killed && std::chrono::steady_clock::now() < deadline) {
        std::error_code ec;
        for (fs::directory_iterator it(open, ec), end; !ec && it != end; it.increment(ec)) {
            std::error_code unreadable;
            if (fs::read_symlink(it->path(), unreadable).string().starts_with(folder) &&
                fs::file_size(it->path(), unreadable) > 65536 && !unreadable) {
                killed = ::kill(child, SIGKILL) == 0;
                break;
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
}

bool IsLink(const std::string& path) {
    return fs::is_symlink(fs::symlink_status(path));
}

// The target a case saves to, and the reader of a pipe or terminal (-1 for none).
struct Made {
    std::string path;
    int reader = -1;
};

struct Target {
    const char* name;
    std::function<Made(const TempDir&)> make;
    std::function<void()> restrict;
    bool saved;
    std::string message;
    // What the case leaves: the bytes on disk or read, the names in the folder.
    std::function<void(const TempDir&, const Outcome&, const std::string& saved)> check;
};

TEST(SaveTargets, EachTargetGetsTheBytesOrAMessageAndKeepsWhatThePersonHas) {
    TempDir dir;
    // Another user must reach the folder of the first case.
    fs::permissions(dir.Path(), fs::perms(0755));
    FileTypeWorld world;
    world.Reset(0x100, 0x41);
    TempDir reference;
    ASSERT_TRUE(world.Type("IntelHex").SaveFile(reference.File("t.hex"), 0, 0, 0, 3));
    const std::string saved = TempDir::Read(reference.File("t.hex"));

    int terminal = ::posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
    ASSERT_GE(terminal, 0);
    const FileDescriptor master(terminal);
    ASSERT_EQ(::grantpt(terminal), 0);
    ASSERT_EQ(::unlockpt(terminal), 0);
    const std::string terminalPath = ::ptsname(terminal);
    // Held open in raw mode, as a serial port is set up, so that the bytes arrive unchanged.
    const FileDescriptor slave(::open(terminalPath.c_str(), O_RDWR | O_NOCTTY));
    termios raw{};
    ASSERT_EQ(::tcgetattr(slave.Get(), &raw), 0);
    ::cfmakeraw(&raw);
    ASSERT_EQ(::tcsetattr(slave.Get(), TCSANOW, &raw), 0);

    std::vector<FileDescriptor> readers;
    const auto fifo = [&](const TempDir& d, bool read) {
        const std::string path = d.File("t.hex");
        EXPECT_EQ(::mkfifo(path.c_str(), 0666), 0);
        if (!read)
            return Made{path};
        readers.emplace_back(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
        return Made{path, readers.back().Get()};
    };
    const auto stillFifo = [](const TempDir& d) {
        EXPECT_TRUE(fs::is_fifo(fs::symlink_status(d.File("t.hex"))));
        EXPECT_EQ(TempDir::Names(d.Path()), std::vector<std::string>{"t.hex"});
    };
    const auto oldAndAlone = [](const TempDir& d, const Outcome&, const std::string&) {
        EXPECT_EQ(TempDir::Read(d.File("t.hex")), OldContent);
        EXPECT_EQ(TempDir::Names(d.Path()), std::vector<std::string>{"t.hex"});
    };
    const auto newAndAlone = [](const TempDir& d, const Outcome&, const std::string& bytes) {
        EXPECT_EQ(TempDir::Read(d.File("t.hex")), bytes);
        EXPECT_EQ(TempDir::Names(d.Path()), std::vector<std::string>{"t.hex"});
    };

    const std::vector<Target> targets = {
        {"a folder the person cannot write, a file they can",
         [](const TempDir& d) {
             const std::string path = d.Write("t.hex", OldContent);
             fs::permissions(path, fs::perms(0666));
             fs::permissions(d.Path(), fs::perms(0555));
             return Made{path};
         },
         AsAnotherUser, true, "", newAndAlone},
        {"a file of another user that the person may write",
         [](const TempDir& d) {
             const std::string path = d.Write("t.hex", OldContent);
             fs::permissions(path, fs::perms(0666));
             fs::permissions(d.Path(), fs::perms(0777));
             return Made{path};
         },
         AsAnotherUser, true, "",
         [&](const TempDir& d, const Outcome& outcome, const std::string& bytes) {
             struct stat info {};
             ::stat(d.File("t.hex").c_str(), &info);
             EXPECT_EQ(info.st_uid, ::geteuid());
             EXPECT_EQ(info.st_mode & 07777, 0666u);
             newAndAlone(d, outcome, bytes);
         }},
        {"a file with a second name",
         [](const TempDir& d) {
             const std::string path = d.Write("t.hex", OldContent);
             fs::create_hard_link(path, d.File("other.hex"));
             return Made{path};
         },
         AsIs, true, "",
         [](const TempDir& d, const Outcome&, const std::string& bytes) {
             EXPECT_EQ(TempDir::Read(d.File("t.hex")), bytes);
             EXPECT_EQ(TempDir::Read(d.File("other.hex")), bytes);
             EXPECT_EQ(fs::hard_link_count(d.File("t.hex")), 2u);
             EXPECT_EQ(TempDir::Names(d.Path()), (std::vector<std::string>{"other.hex", "t.hex"}));
         }},
        {"a file with a second name under a file-size limit",
         [](const TempDir& d) {
             const std::string path = d.Write("t.hex", OldContent);
             fs::create_hard_link(path, d.File("other.hex"));
             return Made{path};
         },
         UnderAFileSizeLimit, false, "t.hex: cannot write the file: File too large",
         [](const TempDir& d, const Outcome&, const std::string&) {
             EXPECT_EQ(TempDir::Read(d.File("t.hex")), OldContent);
             EXPECT_EQ(TempDir::Read(d.File("other.hex")), OldContent);
             EXPECT_EQ(TempDir::Names(d.Path()), (std::vector<std::string>{"other.hex", "t.hex"}));
         }},
        {"a link to a file not there yet",
         [](const TempDir& d) {
             fs::create_symlink("new.hex", d.File("t.hex"));
             return Made{d.File("t.hex")};
         },
         AsIs, true, "",
         [](const TempDir& d, const Outcome&, const std::string& bytes) {
             EXPECT_TRUE(IsLink(d.File("t.hex")));
             EXPECT_EQ(TempDir::Read(d.File("new.hex")), bytes);
             EXPECT_EQ(TempDir::Names(d.Path()), (std::vector<std::string>{"new.hex", "t.hex"}));
         }},
        {"a link loop",
         [](const TempDir& d) {
             fs::create_symlink("u.hex", d.File("t.hex"));
             fs::create_symlink("t.hex", d.File("u.hex"));
             return Made{d.File("t.hex")};
         },
         AsIs, false, "t.hex: cannot create the file: Too many levels of symbolic links",
         [](const TempDir& d, const Outcome&, const std::string&) {
             EXPECT_TRUE(IsLink(d.File("t.hex")));
             EXPECT_TRUE(IsLink(d.File("u.hex")));
             EXPECT_EQ(TempDir::Names(d.Path()), (std::vector<std::string>{"t.hex", "u.hex"}));
         }},
        {"a named pipe with a reader", [&](const TempDir& d) { return fifo(d, true); }, AsIs, true,
         "",
         [&](const TempDir& d, const Outcome& outcome, const std::string& bytes) {
             EXPECT_EQ(outcome.received, bytes);
             stillFifo(d);
         }},
        {"a named pipe nobody reads", [&](const TempDir& d) { return fifo(d, false); }, AsIs, false,
         "t.hex: cannot write the file: nobody reads the pipe",
         [&](const TempDir& d, const Outcome&, const std::string&) { stillFifo(d); }},
        {"a terminal",
         [&](const TempDir&) {
             return Made{terminalPath, terminal};
         },
         AsIs, true, "",
         [](const TempDir& d, const Outcome& outcome, const std::string& bytes) {
             EXPECT_EQ(outcome.received, bytes);
             EXPECT_TRUE(TempDir::Names(d.Path()).empty());
         }},
        {"a file whose last save was killed",
         [&](const TempDir& d) {
             const std::string path = d.Write("t.hex", OldContent);
             KillASave(world, path);
             EXPECT_EQ(TempDir::Read(path), OldContent);
             return Made{path};
         },
         AsIs, true, "", newAndAlone},
        {"a file under a file-size limit",
         [](const TempDir& d) { return Made{d.Write("t.hex", OldContent)}; }, UnderAFileSizeLimit,
         false, "t.hex: cannot write the file: File too large", oldAndAlone},
    };
    for (const Target& target : targets) {
        SCOPED_TRACE(target.name);
        const TempDir folder;
        fs::permissions(folder.Path(), fs::perms(0755));
        const Made made = target.make(folder);
        const Outcome outcome = SaveInChild(world, made.path, target.restrict, made.reader);
        EXPECT_EQ(outcome.saved, target.saved);
        EXPECT_EQ(outcome.message, target.message);
        fs::permissions(folder.Path(), fs::perms(0755));
        target.check(folder, outcome, saved);
    }
}

// What the system holds of a file's pages (cachestat, Linux 6.5): how many are still to be
// written to the disk.
struct PageCacheRange {
    uint64_t offset;
    uint64_t length; // 0: to the end
};
struct PageCacheState {
    uint64_t cached, dirty, writeback, evicted, recentlyEvicted;
};
constexpr long CachestatCall = 451;

// A power cut right after a save finds the new content on the disk.
TEST(SaveTargets, ASavedFileIsOnTheDiskWhenTheSaveEnds) {
    TempDir dir;
    FileTypeWorld world;
    world.Reset(1 << 20, 0x5A);
    zuv::TNFileType& binary = world.Type("Binary");
    ASSERT_TRUE(binary.SaveFile(dir.File("t.bin"), 0, 0, 0, (1 << 20) - 1))
        << binary.GetErrorString();
    const FileDescriptor file(::open(dir.File("t.bin").c_str(), O_RDONLY | O_CLOEXEC));
    PageCacheRange all{0, 0};
    PageCacheState state{};
    if (::syscall(CachestatCall, file.Get(), &all, &state, 0) != 0)
        GTEST_SKIP() << "this system cannot tell a file's unwritten pages (cachestat)";
    EXPECT_GT(state.cached, 0u);
    EXPECT_EQ(state.dirty, 0u);
    EXPECT_EQ(state.writeback, 0u);
}

// A file that starts further on starts with zeros, also where it cannot skip them.
TEST(SaveTargets, APipeGetsTheZerosBeforeTheFileStart) {
    TempDir dir;
    const std::string pipe = dir.File("t.bin");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0666), 0);
    const FileDescriptor reader(::open(pipe.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    FileTypeWorld world;
    world.Reset(0x100, 0x41);
    zuv::TNFileType& binary = world.Type("Binary");
    ASSERT_TRUE(binary.SaveFile(pipe, 3, 0, 0, 1)) << binary.GetErrorString();
    std::string received;
    Drain(reader.Get(), received);
    EXPECT_EQ(received, std::string("\0\0\0AA", 5));
}

// A device node stays a device node whatever the save makes of it.
TEST(SaveTargets, ABlockDeviceIsWrittenIntoNeverReplaced) {
    TempDir dir;
    // A device number no driver serves: opening it fails as a device that is not there.
    const std::string device = dir.File("t.hex");
    if (::mknod(device.c_str(), S_IFBLK | 0666, makedev(240, 0)) != 0)
        GTEST_SKIP() << "making a device node needs root";
    FileTypeWorld world;
    zuv::TNFileType& hex = world.Type("IntelHex");
    EXPECT_FALSE(hex.SaveFile(device, 0, 0, 0, 3));
    EXPECT_EQ(hex.GetErrorString(), "t.hex: cannot create the file: No such device or address");
    EXPECT_TRUE(fs::is_block_file(fs::symlink_status(device)));
    EXPECT_EQ(TempDir::Names(dir.Path()), std::vector<std::string>{"t.hex"});
}

} // namespace
