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
#include <linux/capability.h>
#include <map>
#include <optional>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <termios.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "platform/FileDescriptor.h"
#include "plugins/FileTypeHarness.h"
#include "plugins/SaveChild.h"
#include "support/FileRights.h"
#include "support/ReadOnlyMount.h"
#include "support/TempDir.h"

using namespace zuv::test;
using zuv::platform::FileDescriptor;

namespace {

namespace fs = std::filesystem;

// Thirteen bytes with its CRLF ending, so a 20-byte file-size limit still holds the old content
// while a 10-byte limit does not, which is what sets the two size-limit cases apart.
const std::string OldContent = "old content\r\n";

// Saves buffer bytes 0 to last as Intel HEX to path in a child process that `restrict` prepares
// first. `reader` (non-blocking) is drained meanwhile, from `readerWaits` after the start on.
Outcome SaveInChild(FileTypeWorld& world, const std::string& path,
                    const std::function<void()>& restrict, int reader, uint32_t last = 3,
                    std::chrono::milliseconds readerWaits = {}) {
    // StartSave takes a byte count, not a last address, so the default last = 3 asks for the 4
    // bytes at addresses 0 to 3.
    Child save = StartSave(world, path, restrict, last + 1);
    // The reader is passed on so that EndSave can collect what a pipe or terminal received
    // alongside the save's result.
    return EndSave(save, reader, readerWaits);
}

// The folder argument is ignored; it exists so this function fits the restrict signature that
// every Target uses.
void AsAnotherUser(const std::string&) {
    BecomeUser();
}

// Returns a restrict step that the child runs before saving, capping how large any file it writes
// may grow.
std::function<void(const std::string&)> UnderAFileSizeLimit(rlim_t bytes) {
    return [bytes](const std::string&) {
        // SIGXFSZ goes back to its default action in the child, so what the case sees does not
        // depend on a disposition inherited from the test process.
        std::signal(SIGXFSZ, SIG_DFL);
        // Soft and hard limits are equal, so the child cannot raise the soft limit again before
        // saving.
        const rlimit limit{bytes, bytes};
        ::setrlimit(RLIMIT_FSIZE, &limit);
    };
}

// Adds nothing to the preparation that the loop already gives every case.
void AsIs(const std::string&) {}

// Runs in the child, so the read-only mount does not reach the test process's view of the folder.
void OnAReadOnlyMount(const std::string& folder) {
    // `_exit` leaves the child without running the test process's exit handlers, and status 3
    // marks a mount that could not be made, so the save never runs on a writable folder.
    if (!MountReadOnly(folder))
        ::_exit(3);
}

// A save of 64 MiB killed once its new file holds some bytes, as kill -9 in the middle of a
// save would end it.
void KillASave(FileTypeWorld& world, const std::string& path) {
    // 64 << 20 is 67,108,864 bytes, large enough that the save is still writing when the size
    // check below triggers the kill.
    constexpr uint32_t Size = 64 << 20;
    // The buffer is resized inside the child's preparation, so only the child saving this file
    // works with the 64 MiB buffer of 0x5A.
    Child save = StartSave(
        world, path, [&] { world.Reset(Size, 0x5A); }, Size);
    // The trailing "/" makes the prefix test accept only files inside this folder; without it, a
    // sibling such as ".../abcd" would match ".../abc".
    const std::string folder = fs::path(path).parent_path().string() + "/";
    // The child is killed while a file in the folder it has open exceeds 65536 bytes, which is a
    // file mid-write rather than one not yet filled.
    EXPECT_TRUE(SignalWhen(save.pid, SIGKILL, [&](const std::string& open, uintmax_t size) {
        return open.starts_with(folder) && size > 65536;
    }));
    // Reaping the child before the checks ensures that it is gone and has stopped writing.
    int status = 0;
    ::waitpid(save.pid, &status, 0);
    // A SIGKILL ending, rather than a normal exit, proves the save was cut off partway.
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
}

// A terminal held open in raw mode, as a serial port is set up, so that the bytes written to it
// arrive unchanged at its reader (non-blocking).
class RawTerminal {
public:
    // Members are built in declaration order, so reader_ exists before ptsname asks for the name
    // of its other end, and line_ opens that name with O_NOCTTY so the test process gains no
    // controlling terminal.
    RawTerminal()
        : reader_(OpenReader()), path_(::ptsname(reader_.Get())),
          line_(::open(path_.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC)) {
        // Zero-initialised so tcgetattr starts from a known state.
        termios raw{};
        if (!line_.IsOpen() || ::tcgetattr(line_.Get(), &raw) != 0)
            throw std::runtime_error("cannot open " + path_);
        ::cfmakeraw(&raw);
        if (::tcsetattr(line_.Get(), TCSANOW, &raw) != 0)
            throw std::runtime_error("cannot set " + path_ + " to raw mode");
    }

    // The path of the terminal's other end, which a save opens as its target.
    const std::string& Path() const { return path_; }
    // The non-blocking end from which the bytes a save wrote to Path() are read.
    int Reader() const { return reader_.Get(); }

private:
    // The read end is non-blocking so draining it never stalls, and grantpt and unlockpt must
    // succeed before the other end can be opened by name.
    static FileDescriptor OpenReader() {
        FileDescriptor reader(::posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC));
        if (!reader.IsOpen() || ::grantpt(reader.Get()) != 0 || ::unlockpt(reader.Get()) != 0)
            throw std::runtime_error("cannot open a terminal");
        return reader;
    }

    // Read end of the terminal pair, which EndSave drains.
    FileDescriptor reader_;
    // Name of the other end, as ptsname reported it.
    std::string path_;
    // Held open for the object's life, with the raw settings applied through it.
    FileDescriptor line_;
};

// Follows links, as stat does, and records a failure as a test failure while still returning the
// zeroed struct.
struct stat StatOf(const std::string& path) {
    struct stat info {};
    EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
    return info;
}

// The right to use raw sockets, as setcap gives it to a program file.
const vfs_cap_data NetRaw{VFS_CAP_REVISION_2 | VFS_CAP_FLAGS_EFFECTIVE,
                          {{1u << CAP_NET_RAW, 0}, {0, 0}}};

// symlink_status examines the link itself, so a dangling link or a link loop still counts as a
// link.
bool IsLink(const std::string& path) {
    return fs::is_symlink(fs::symlink_status(path));
}

// The target a case saves to, and the reader of a pipe or terminal (-1 for none).
struct Made {
    // Path handed to the save, which may lie outside the case folder, as the terminal's path does.
    std::string path;
    // Reader drained while the save runs; -1 leaves nothing to drain.
    int reader = -1;
};

struct Target {
    const char* name;
    std::function<Made(const TempDir&)> make;
    // Prepares the child that saves, given the case's folder.
    std::function<void(const std::string& folder)> restrict;
    // Whether the save must report success.
    bool saved;
    // Exact message expected, or "" when the save succeeds.
    std::string message;
    // What the case leaves: the bytes on disk or read, the names in the folder.
    std::function<void(const TempDir&, const Outcome&, const std::string& saved)> check;
};

TEST(SaveTargets, EachTargetGetsTheBytesOrAMessageAndKeepsWhatThePersonHas) {
    // The folder is made 0755.
    TempDir dir;
    // Another user must reach the folder of the first case.
    fs::permissions(dir.Path(), fs::perms(0755));
    // The parent's buffer holds 256 bytes of 0x41; each case saves addresses 0 to 3 of it.
    FileTypeWorld world;
    world.Reset(0x100, 0x41);
    TempDir reference;
    // A direct save to a plain file gives the reference bytes that every successful case must
    // write or deliver.
    ASSERT_TRUE(world.Type("IntelHex").SaveFile(reference.File("t.hex"), 0, 0, 0, 3));
    const std::string saved = TempDir::Read(reference.File("t.hex"));

    // One terminal serves the whole test; its path lies outside every case folder, so its case
    // expects an empty folder.
    const RawTerminal terminal;
    // The file a case made, as it was before the save.
    struct stat before {};

    // The FIFO read ends stay open until the test ends; the int from Get() remains valid even if
    // the vector moves its FileDescriptors.
    std::vector<FileDescriptor> readers;
    const auto fifo = [&](const TempDir& d, bool read) {
        const std::string path = d.File("t.hex");
        // Mode 0666 is still reduced by the umask.
        EXPECT_EQ(::mkfifo(path.c_str(), 0666), 0);
        // With no read end open, the case tests a pipe that nobody reads.
        if (!read)
            return Made{path};
        // O_NONBLOCK lets the read end open before any writer exists; a plain open would block
        // until the save began.
        readers.emplace_back(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
        return Made{path, readers.back().Get()};
    };
    // The pipe must not be replaced by a regular file, and no temporary may remain beside it.
    const auto stillFifo = [](const TempDir& d) {
        EXPECT_TRUE(fs::is_fifo(fs::symlink_status(d.File("t.hex"))));
        EXPECT_EQ(TempDir::Names(d.Path()), std::vector<std::string>{"t.hex"});
    };
    // For failed saves: the old content is untouched and nothing else is left in the folder.
    const auto oldAndAlone = [](const TempDir& d, const Outcome&, const std::string&) {
        EXPECT_EQ(TempDir::Read(d.File("t.hex")), OldContent);
        EXPECT_EQ(TempDir::Names(d.Path()), std::vector<std::string>{"t.hex"});
    };
    const auto newAndAlone = [](const TempDir& d, const Outcome&, const std::string& bytes) {
        EXPECT_EQ(TempDir::Read(d.File("t.hex")), bytes);
        EXPECT_EQ(TempDir::Names(d.Path()), std::vector<std::string>{"t.hex"});
    };
    // A file with a second name that another user may write, holding `old`.
    const auto withSecondName = [](const std::string& old) {
        // Folder 0777 and file 0666 let another user write both, so the save runs with a way to
        // write in place.
        return [old](const TempDir& d) {
            fs::permissions(d.Path(), fs::perms(0777));
            const std::string path = d.Write("t.hex", old);
            fs::permissions(path, fs::perms(0666));
            fs::create_hard_link(path, d.File("other.hex"));
            return Made{path};
        };
    };
    const auto stillWithSecondName = [](const std::string& old) {
        return [old](const TempDir& d, const Outcome&, const std::string&) {
            // Compared inside EXPECT_TRUE, so a mismatch prints no contents, which for largeOld
            // would mean 64 KiB.
            EXPECT_TRUE(TempDir::Read(d.File("t.hex")) == old);
            EXPECT_TRUE(TempDir::Read(d.File("other.hex")) == old);
            EXPECT_EQ(TempDir::Names(d.Path()), (std::vector<std::string>{"other.hex", "t.hex"}));
        };
    };
    // More than the nearly full state folder holds.
    const std::string largeOld(64 << 10, 'o');
    // The person's state folder, where saves in place keep the old content, and one they may not
    // write.
    const TempDir state;
    // Saves that run as the other user can then write to this state folder, which lockedState does
    // not allow.
    GiveToPerson(state.Path());
    const TempDir lockedState;
    // A file with an attribute that only root may set: replaced when root saves it, written in
    // place when its owner does, who cannot set the attribute on a new file.
    const auto withRootAttribute = [&](const char* name, const std::string& attribute,
                                       const std::string& value, bool byRoot) {
        // `before` is captured by reference, because make and check run one after the other for
        // the same case and share the snapshot.
        const auto make = [&before, attribute, value, byRoot](const TempDir& d) {
            const std::string path = d.Write("t.hex", OldContent);
            if (!byRoot) {
                // The folder and file go to the person, so the save in this case runs as their
                // owner.
                GiveToPerson(d.Path());
                GiveToPerson(path);
            }
            // The size is passed explicitly because NetRaw's bytes may contain zeros, which the
            // std::string kept through its explicit length.
            EXPECT_EQ(::setxattr(path.c_str(), attribute.c_str(), value.data(), value.size(), 0),
                      0);
            // The inode before the save shows afterwards whether the file was replaced or written
            // in place.
            before = StatOf(path);
            return Made{path};
        };
        const auto check = [&before, &newAndAlone, attribute, value, byRoot](
                               const TempDir& d, const Outcome& outcome, const std::string& bytes) {
            // A new inode is expected exactly when root saves; the owner's save must keep the same
            // one.
            EXPECT_EQ(StatOf(d.File("t.hex")).st_ino != before.st_ino, byRoot);
            // After the save the file carries only this attribute, with the same value, whichever
            // way it was saved.
            EXPECT_EQ(Attributes(d.File("t.hex")),
                      (std::map<std::string, std::string>{{attribute, value}}));
            newAndAlone(d, outcome, bytes);
        };
        // Root-attribute cases save as the test process or as the other user, depending on byRoot.
        return Target{name, make, byRoot ? AsIs : AsAnotherUser, true, "", check};
    };

    const std::vector<Target> targets = {
        {"a folder the person cannot write, a file they can",
         [](const TempDir& d) {
             // File 0666 in a folder 0555: nothing can be created beside it, so a save that
             // succeeds and leaves one name must have written into the existing file.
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
             // Unlike the case above, the folder is writable too, so the save is free to create
             // files beside the target.
             fs::permissions(d.Path(), fs::perms(0777));
             return Made{path};
         },
         AsAnotherUser, true, "",
         [&](const TempDir& d, const Outcome& outcome, const std::string& bytes) {
             struct stat info {};
             ::stat(d.File("t.hex").c_str(), &info);
             // The owner is still the test's effective user, and the mode is still 0666, so the
             // other user's save took neither over.
             EXPECT_EQ(info.st_uid, ::geteuid());
             // The mask drops the file-type bits and leaves the permission, setuid, setgid and
             // sticky bits.
             EXPECT_EQ(info.st_mode & 07777, 0666u);
             newAndAlone(d, outcome, bytes);
         }},
        {"a file with a second name",
         [](const TempDir& d) {
             const std::string path = d.Write("t.hex", OldContent);
             // A hard link makes both names the same file.
             fs::create_hard_link(path, d.File("other.hex"));
             return Made{path};
         },
         AsIs, true, "",
         [](const TempDir& d, const Outcome&, const std::string& bytes) {
             EXPECT_EQ(TempDir::Read(d.File("t.hex")), bytes);
             EXPECT_EQ(TempDir::Read(d.File("other.hex")), bytes);
             // A link count of 2 with new bytes under both names means the shared file was
             // written, not one name swapped for a new file.
             EXPECT_EQ(fs::hard_link_count(d.File("t.hex")), 2u);
             EXPECT_EQ(TempDir::Names(d.Path()), (std::vector<std::string>{"other.hex", "t.hex"}));
         }},
        {"a file with a second name under a file-size limit", withSecondName(OldContent),
         UnderAFileSizeLimit(20), false, "t.hex: cannot write the file: File too large",
         stillWithSecondName(OldContent)},
        {"a file with a second name under a file-size limit below its old content",
         withSecondName(OldContent), UnderAFileSizeLimit(10), false,
         "t.hex: cannot keep the old content aside in " + state.Path() +
             "zuv/saves: File too large",
         stillWithSecondName(OldContent)},
        {"a file with a second name whose old content finds no room", withSecondName(largeOld),
         [](const std::string&) { StateFolderNearlyFull(); }, false,
         "t.hex: cannot keep the old content aside in " + state.Path() +
             "zuv/saves: No space left on device",
         stillWithSecondName(largeOld)},
        {"a file with a second name whose old content may not be kept", withSecondName(OldContent),
         [&](const std::string&) {
             // Replaces the state folder chosen in the loop's preparation with one that the user
             // becoming active next cannot write.
             KeepStateIn(lockedState.Path());
             BecomeUser();
         },
         false,
         "t.hex: cannot keep the old content aside in " + lockedState.Path() +
             "zuv/saves: Permission denied",
         stillWithSecondName(OldContent)},
        {"a file with a second name, saved by a user without a home", withSecondName(OldContent),
         [](const std::string&) {
             ::unsetenv("XDG_STATE_HOME");
             ::unsetenv("HOME");
             // With both variables unset and a user that has no entry, the save has nowhere to
             // keep the old content.
             BecomeUser(UserWithoutEntry);
         },
         false, "t.hex: cannot keep the old content aside: there is no home folder to keep it in",
         stillWithSecondName(OldContent)},
        {"a link to a file not there yet",
         [](const TempDir& d) {
             // The relative target resolves inside the case folder, so the save must create
             // new.hex there and keep t.hex as a link.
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
             // Two links pointing at each other make resolving t.hex fail with ELOOP.
             fs::create_symlink("u.hex", d.File("t.hex"));
             fs::create_symlink("t.hex", d.File("u.hex"));
             return Made{d.File("t.hex")};
         },
         AsIs, false, "t.hex: cannot create the file: Too many levels of symbolic links",
         [](const TempDir& d, const Outcome&, const std::string&) {
             // A failed save leaves both links as they were.
             EXPECT_TRUE(IsLink(d.File("t.hex")));
             EXPECT_TRUE(IsLink(d.File("u.hex")));
             EXPECT_EQ(TempDir::Names(d.Path()), (std::vector<std::string>{"t.hex", "u.hex"}));
         }},
        {"a named pipe with a reader", [&](const TempDir& d) { return fifo(d, true); }, AsIs, true,
         "",
         [&](const TempDir& d, const Outcome& outcome, const std::string& bytes) {
             // A pipe case passes only if its reader got exactly the reference bytes.
             EXPECT_EQ(outcome.received, bytes);
             stillFifo(d);
         }},
        {"a named pipe nobody reads", [&](const TempDir& d) { return fifo(d, false); }, AsIs, false,
         "t.hex: cannot write the file: nobody reads the pipe",
         [&](const TempDir& d, const Outcome&, const std::string&) { stillFifo(d); }},
        {"a terminal",
         [&](const TempDir&) {
             // The terminal's reader is drained during the save, like a FIFO's.
             return Made{terminal.Path(), terminal.Reader()};
         },
         AsIs, true, "",
         [](const TempDir& d, const Outcome& outcome, const std::string& bytes) {
             EXPECT_EQ(outcome.received, bytes);
             // Nothing is created in the case folder, because the target lies outside it.
             EXPECT_TRUE(TempDir::Names(d.Path()).empty());
         }},
        {"a file whose last save was killed",
         [&](const TempDir& d) {
             // The killed 64 MiB save must leave the old content, and the save that follows must
             // leave no remains beside t.hex.
             const std::string path = d.Write("t.hex", OldContent);
             KillASave(world, path);
             EXPECT_EQ(TempDir::Read(path), OldContent);
             return Made{path};
         },
         AsIs, true, "", newAndAlone},
        {"a file under a file-size limit",
         [](const TempDir& d) { return Made{d.Write("t.hex", OldContent)}; },
         UnderAFileSizeLimit(20), false, "t.hex: cannot write the file: File too large",
         oldAndAlone},
        {"a file on a read-only file system",
         [](const TempDir& d) { return Made{d.Write("t.hex", OldContent)}; }, OnAReadOnlyMount,
         false, "t.hex: cannot create the file: Read-only file system", oldAndAlone},
        {"a new file on a read-only file system",
         [](const TempDir& d) { return Made{d.File("t.hex")}; }, OnAReadOnlyMount, false,
         "t.hex: cannot create the file: Read-only file system",
         [](const TempDir& d, const Outcome&, const std::string&) {
             // A refused new file leaves the folder as empty as it started.
             EXPECT_TRUE(TempDir::Names(d.Path()).empty());
         }},
        {"a setuid, setgid and sticky file of the person, replaced",
         [&](const TempDir& d) {
             const std::string path = d.Write("t.hex", OldContent);
             GiveToPerson(d.Path());
             GiveToPerson(path);
             // 07755 sets setuid, setgid and sticky on top of rwxr-xr-x.
             fs::permissions(path, fs::perms(07755));
             before = StatOf(path);
             return Made{path};
         },
         AsAnotherUser, true, "",
         [&](const TempDir& d, const Outcome& outcome, const std::string& bytes) {
             const struct stat after = StatOf(d.File("t.hex"));
             // A different inode means the file was replaced.
             EXPECT_NE(after.st_ino, before.st_ino);
             // The replacement still carries all the special bits.
             EXPECT_EQ(after.st_mode & 07777, 07755u);
             newAndAlone(d, outcome, bytes);
         }},
        withRootAttribute("a file with file capabilities, replaced by root", "security.capability",
                          std::string(reinterpret_cast<const char*>(&NetRaw), sizeof NetRaw), true),
        withRootAttribute("a file with an attribute that only root may set, written in place by "
                          "its owner",
                          "security.zuv", "kept", false),
    };
    for (const Target& target : targets) {
        SCOPED_TRACE(target.name);
        // A fresh folder for each case, so one case's leftovers cannot satisfy another's checks.
        const TempDir folder;
        // 0755 lets a case that saves as another user enter the folder.
        fs::permissions(folder.Path(), fs::perms(0755));
        const Made made = target.make(folder);
        const Outcome outcome = SaveInChild(
            world, made.path,
            [&] {
                KeepStateIn(state.Path());
                target.restrict(folder.Path());
            },
            made.reader);
        EXPECT_EQ(outcome.saved, target.saved);
        EXPECT_EQ(outcome.message, target.message);
        // Undoes the 0555 and 0777 modes that some cases set, so each check sees the folder mode
        // the loop gave it.
        fs::permissions(folder.Path(), fs::perms(0755));
        // Checks receive the reference bytes from the direct save above.
        target.check(folder, outcome, saved);
        // Old content kept aside goes once the file is whole again.
        EXPECT_TRUE(KeptNames(state.Path()).empty());
    }
}

// A case of the rights test: the path the person saves to, the file that gets the bytes, and the
// file whose rights it must have afterwards: its own as they were, or for a new file those that
// any new file there gets.
struct RightsMade {
    // Path handed to the save; for a link case, the link.
    std::string path;
    // File that must hold the saved bytes afterwards.
    std::string file;
    // File whose rights, read before the save, the saved file must match.
    std::string like;
};

struct RightsCase {
    const char* name;
    std::function<RightsMade(const TempDir&)> make;
    std::function<void(const std::string& folder)> restrict;
};

// The file being saved is also the file whose earlier rights must remain.
RightsMade WithRights(const std::string& path, unsigned mode) {
    GiveRights(path, mode);
    return {path, path, path};
}

// On the disk the tests write to and on a tmpfs, both of which keep access control lists.
TEST(SaveTargets, ASaveGivesNobodyARightTheyDidNotHave) {
    FileTypeWorld world;
    world.Reset(0x100, 0x41);
    TempDir reference;
    ASSERT_TRUE(world.Type("IntelHex").SaveFile(reference.File("t.hex"), 0, 0, 0, 3));
    const std::string saved = TempDir::Read(reference.File("t.hex"));

    const std::vector<RightsCase> cases = {
        {"a file whose group may read",
         [](const TempDir& d) { return WithRights(d.Write("t.hex", OldContent), 0640); }, AsIs},
        {"a file whose group may do nothing",
         [](const TempDir& d) { return WithRights(d.Write("t.hex", OldContent), 0600); }, AsIs},
        {"a file without a list in a folder with a default list",
         [](const TempDir& d) {
             const std::string path = d.Write("t.hex", OldContent);
             fs::permissions(path, fs::perms(0640));
             // A default entry in setfacl's notation that gives user nobody read and write; a file
             // created in the folder would inherit it, which this file, saved with no list, must
             // not.
             SetAccessList(d.Path(), "d:u:nobody:rw");
             return RightsMade{path, path, path};
         },
         AsIs},
        {"a new file in a folder with a default list",
         [](const TempDir& d) {
             SetAccessList(d.Path(), "d:u:nobody:rw");
             // Made as a save makes its new file.
             const std::string like = d.File("like.hex");
             // The descriptor is a temporary, so it is released at the end of the statement.
             FileDescriptor(::open(like.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666));
             return RightsMade{d.File("t.hex"), d.File("t.hex"), like};
         },
         AsIs},
        {"a link to a file with a list",
         [](const TempDir& d) {
             const RightsMade made = WithRights(d.Write("real.hex", OldContent), 0640);
             fs::create_symlink("real.hex", d.File("t.hex"));
             // The save goes through the link, but the rights are checked on real.hex.
             return RightsMade{d.File("t.hex"), made.file, made.like};
         },
         AsIs},
        {"a file of another user, written in place",
         [](const TempDir& d) {
             // A writable folder for the other user, so writing in place is the case's subject
             // rather than its only way.
             fs::permissions(d.Path(), fs::perms(0777));
             return WithRights(d.Write("t.hex", OldContent), 0644);
         },
         AsAnotherUser},
        {"a file with a second name, written in place",
         [](const TempDir& d) {
             const RightsMade made = WithRights(d.Write("t.hex", OldContent), 0640);
             fs::create_hard_link(made.file, d.File("other.hex"));
             return made;
         },
         AsIs},
        {"a file in a folder the person cannot write, written in place",
         [](const TempDir& d) {
             const std::string path = d.Write("t.hex", OldContent);
             GiveToPerson(path);
             // Set after the file is given away, so the other user can write the file but create
             // nothing in the folder.
             fs::permissions(d.Path(), fs::perms(0555));
             return WithRights(path, 0640);
         },
         AsAnotherUser},
    };
    const TempDir state;
    GiveToPerson(state.Path());
    // Each case runs on the temp folder's disk and then on a tmpfs.
    for (const std::string& disk : {fs::temp_directory_path().string(), TmpfsFolder()}) {
        for (const RightsCase& c : cases) {
            SCOPED_TRACE(disk + ": " + c.name);
            const TempDir folder(disk);
            fs::permissions(folder.Path(), fs::perms(0755));
            const RightsMade made = c.make(folder);
            // Rights are read before the save so that a file replaced under its name is still
            // compared with the original.
            const FileRights before = FileRights::Of(made.like);
            const Outcome outcome = SaveInChild(
                world, made.path,
                [&] {
                    KeepStateIn(state.Path());
                    c.restrict(folder.Path());
                },
                -1);
            EXPECT_TRUE(outcome.saved) << outcome.message;
            EXPECT_EQ(TempDir::Read(made.file), saved);
            // Any added or widened right, including a list entry, makes the rights unequal.
            EXPECT_EQ(FileRights::Of(made.file), before);
        }
    }
}

// A save larger than a pipe or terminal holds waits for a reader that takes its time.
TEST(SaveTargets, ASlowReaderGetsEveryByte) {
    // (256 << 10) - 1 = 262,143, so the save covers 262,144 bytes, more than the 65,536 bytes a
    // Linux pipe holds by default.
    constexpr uint32_t Last = (256 << 10) - 1;
    FileTypeWorld world;
    world.Reset(Last + 1, 0x5A);
    TempDir dir;
    // The reference comes from a direct save to a regular file.
    ASSERT_TRUE(world.Type("IntelHex").SaveFile(dir.File("reference.hex"), 0, 0, 0, Last));
    const std::string saved = TempDir::Read(dir.File("reference.hex"));
    const std::string pipe = dir.File("t.hex");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0666), 0);
    // The FIFO read end is opened before the save, so the writer finds a reader.
    const FileDescriptor pipeReader(::open(pipe.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    const RawTerminal terminal;
    const std::vector<std::pair<std::string, int>> targets = {{pipe, pipeReader.Get()},
                                                              {terminal.Path(), terminal.Reader()}};
    for (const auto& [path, reader] : targets) {
        SCOPED_TRACE(path);
        // The drain starts 300 ms late, so the save fills the pipe or terminal and must wait
        // rather than fail or drop bytes.
        const Outcome outcome = SaveInChild(
            world, path, [] {}, reader, Last, std::chrono::milliseconds(300));
        EXPECT_TRUE(outcome.saved) << outcome.message;
        // Sizes are compared first so a shortfall shows as a count, then the content is checked
        // without printing it.
        EXPECT_EQ(outcome.received.size(), saved.size());
        EXPECT_TRUE(outcome.received == saved);
    }
}

// A name that ends in "/" names no file: the message names the whole path and says so, whatever
// the name stands for and whichever type saves.
TEST(SaveTargets, ANameEndingInASlashIsRefusedNamingThePath) {
    TempDir dir;
    fs::create_directory(dir.File("folder"));
    dir.Write("file.hex", OldContent);
    // A link to a folder, so "link/" names a folder through a link.
    fs::create_symlink("folder", dir.File("link"));
    FileTypeWorld world;
    for (const std::string library : {"Binary", "IntelHex", "SRecord"}) {
        // An existing folder, a missing name, a file, a link to a folder and a doubled slash all
        // end in "/".
        for (const std::string name : {"folder/", "new/", "file.hex/", "link/", "folder//"}) {
            SCOPED_TRACE(library + ": " + name);
            zuv::TNFileType& type = world.Type(library);
            // Each refusal must come from SaveFile itself, for every library.
            EXPECT_FALSE(type.SaveFile(dir.File(name), 0, 0, 0, 3));
            EXPECT_EQ(type.GetErrorString(),
                      dir.File(name) + ": cannot create the file: a file name cannot end in \"/\"");
        }
    }
    // No call created anything, whether beside the names or inside the folder.
    EXPECT_EQ(TempDir::Names(dir.Path()), (std::vector<std::string>{"file.hex", "folder", "link"}));
    EXPECT_TRUE(TempDir::Names(dir.File("folder")).empty());
    // The file named by "file.hex/" keeps its old content.
    EXPECT_EQ(TempDir::Read(dir.File("file.hex")), OldContent);
}

// A power cut right after a save finds the new content on the disk.
TEST(SaveTargets, ASavedFileIsOnTheDiskWhenTheSaveEnds) {
    TempDir dir;
    FileTypeWorld world;
    // A 1 MiB buffer of 0x5A, saved whole as binary.
    world.Reset(1 << 20, 0x5A);
    zuv::TNFileType& binary = world.Type("Binary");
    ASSERT_TRUE(binary.SaveFile(dir.File("t.bin"), 0, 0, 0, (1 << 20) - 1))
        << binary.GetErrorString();
    // Empty where the system cannot report page-cache state, in which case the test is skipped.
    const std::optional<PageCacheState> pages = PagesOf(dir.File("t.bin"));
    if (!pages)
        GTEST_SKIP() << "this system cannot tell a file's unwritten pages (cachestat)";
    // Requiring some cached pages means zero dirty and zero writeback pages describe pages that
    // were written, not pages that were never there.
    EXPECT_GT(pages->cached, 0u);
    EXPECT_EQ(pages->dirty, 0u);
    EXPECT_EQ(pages->writeback, 0u);
}

// A file that starts further on starts with zeros, also where it cannot skip them.
TEST(SaveTargets, APipeGetsTheZerosBeforeTheFileStart) {
    TempDir dir;
    const std::string pipe = dir.File("t.bin");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0666), 0);
    // Opened before the save so the writer has a reader; non-blocking so the open does not wait
    // for a writer.
    const FileDescriptor reader(::open(pipe.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    FileTypeWorld world;
    world.Reset(0x100, 0x41);
    zuv::TNFileType& binary = world.Type("Binary");
    // Addresses 0 and 1 saved with 3 as the second argument give 3 zeros and then two 0x41 bytes,
    // five in all, since a pipe cannot be seeked past a gap.
    ASSERT_TRUE(binary.SaveFile(pipe, 3, 0, 0, 1)) << binary.GetErrorString();
    std::string received;
    Drain(reader.Get(), received);
    // The length is given because the leading zero bytes would otherwise end the C string at once.
    EXPECT_EQ(received, std::string("\0\0\0AA", 5));
}

// A device node stays a device node whatever the save makes of it.
TEST(SaveTargets, ABlockDeviceIsWrittenIntoNeverReplaced) {
    TempDir dir;
    // A device number no driver serves: opening it fails as a device that is not there.
    const std::string device = dir.File("t.hex");
    // Creating a device node requires root; without it the test is skipped rather than failed.
    if (::mknod(device.c_str(), S_IFBLK | 0666, makedev(240, 0)) != 0)
        GTEST_SKIP() << "making a device node needs root";
    FileTypeWorld world;
    zuv::TNFileType& hex = world.Type("IntelHex");
    EXPECT_FALSE(hex.SaveFile(device, 0, 0, 0, 3));
    // Opening the node fails with ENXIO, and the save reports that instead of replacing the node
    // with a regular file.
    EXPECT_EQ(hex.GetErrorString(), "t.hex: cannot create the file: No such device or address");
    // symlink_status confirms that the name itself is still a block device.
    EXPECT_TRUE(fs::is_block_file(fs::symlink_status(device)));
    // Nothing was created beside the device node.
    EXPECT_EQ(TempDir::Names(dir.Path()), std::vector<std::string>{"t.hex"});
}

} // namespace
