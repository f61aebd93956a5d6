// Saves that do not end as they should, through a file-type library as the program calls it:
// killed at a chosen moment, racing another instance's save of the same file, or running while
// the program starts again. What the person finds afterwards: the bytes under the file's name,
// what is left beside it, and what the next start tells them.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstddef>
#include <cstdint>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <memory>
#include <optional>
#include <string>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "framework/globals/Globals.h"
#include "framework/log/TLog.h"
#include "platform/Paths.h"
#include "plugins/FileTypeHarness.h"
#include "plugins/SaveChild.h"
#include "support/FileRights.h"
#include "support/LogLines.h"
#include "support/ScriptedMessageBoxes.h"
#include "support/TempDir.h"

using namespace zuv::test;

namespace {

namespace fs = std::filesystem;

constexpr uint32_t ImageSize = 4 << 20;
// Larger than the new file, so that the file's size tells how far its write has come.
const std::string OldImage(16 << 20, 'o');

// What the person is told when the program starts next: the texts of its boxes (caption, a
// line break, the text) and its log lines.
struct StartNotice {
    std::vector<std::string> boxes;
    std::vector<std::string> lines;
};

// The program's start in a child that `prepare` readies as the person (their user and state
// folder), with a session file it cannot find.
StartNotice NextStart(const std::function<void()>& prepare) {
    Child start = StartChild([&] {
        prepare();
        ScriptedMessageBoxes boxes;
        std::string program = "Zuv";
        std::string session = "/nonexistent/Next.zvs";
        char* argv[] = {program.data(), session.data(), nullptr};
        zuv::CreateGlobals(2, argv);
        LogLines lines;
        zuv::Log->SetDisplay(&lines);
        std::string said;
        for (const auto& box : boxes.Boxes())
            said += "B" + box.caption + "\n" + box.text + '\0';
        for (const std::string& line : lines.Texts())
            said += "L" + line + '\0';
        return said;
    });
    std::string said;
    Drain(start.said.Get(), said);
    int status = 0;
    ::waitpid(start.pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    StartNotice notice;
    for (size_t at = 0, end = 0; (end = said.find('\0', at)) != std::string::npos; at = end + 1)
        (said[at] == 'B' ? notice.boxes : notice.lines)
            .push_back(said.substr(at + 1, end - at - 1));
    return notice;
}

// The box that names one interrupted save, and its log line.
std::string InterruptedBox(const std::string& file, const std::string& kept) {
    return "Interrupted save\nA save did not end, so the file below may be incomplete. Its old "
           "content is kept:\n\n" +
           file + "\n    old content in " + kept +
           "\n\nCopy it back if you need it, then delete the kept copy: until then Zuv names it "
           "at every start.";
}
std::string InterruptedLine(const std::string& file, const std::string& kept) {
    return "A save of " + file +
           " did not end: the file may be incomplete. Its old content is kept in " + kept + ".";
}

// Where a box says the old content lies.
std::string KeptIn(const std::string& box) {
    const std::string mark = "old content in ";
    const size_t at = box.find(mark);
    return at == std::string::npos
               ? ""
               : box.substr(at + mark.size(), box.find('\n', at) - at - mark.size());
}

std::string HexOf(FileTypeWorld& world, uint8_t fill, uint32_t size) {
    const TempDir reference;
    world.Reset(size, fill);
    EXPECT_TRUE(world.Type("IntelHex")
                    .SaveFile(reference.File("r.hex"), 0, 0, 0, static_cast<int32_t>(size - 1)));
    return TempDir::Read(reference.File("r.hex"));
}

// A file the person saves in place, made with its old content in a folder of the disk the
// tests run on or of a tmpfs. `file` is where the content lives, `path` what the person names.
struct InPlace {
    const char* name;
    bool onTmpfs;
    // The person is another user, who may not write the folder.
    bool anotherUser;
    std::function<std::string(const TempDir&)> make;
};

std::string WithSecondName(const TempDir& folder) {
    const std::string file = folder.Write("t.hex", OldImage);
    fs::create_hard_link(file, folder.File("other.hex"));
    return file;
}

const std::vector<InPlace>& InPlaceTargets() {
    static const std::vector<InPlace> targets = {
        {"a file with a second name", false, false, WithSecondName},
        {"a file with a second name on a tmpfs", true, false, WithSecondName},
        {"a file in a folder the person cannot write", false, true,
         [](const TempDir& folder) {
             const std::string file = folder.Write("t.hex", OldImage);
             fs::permissions(file, fs::perms(0666));
             fs::permissions(folder.Path(), fs::perms(0555));
             return file;
         }},
        {"a link to a file with a second name", false, false,
         [](const TempDir& folder) {
             WithSecondName(folder);
             fs::create_symlink("t.hex", folder.File("link.hex"));
             return folder.File("link.hex");
         }},
    };
    return targets;
}

// One person's world for a case: their state folder, and the folder of the file.
class Person {
public:
    Person(const InPlace& target)
        : target_(target),
          folder_(target.onTmpfs ? TmpfsFolder() : fs::temp_directory_path().string()) {
        if (target.anotherUser)
            GiveToPerson(state_.Path());
        fs::permissions(folder_.Path(), fs::perms(0755));
        path_ = target.make(folder_);
    }
    ~Person() { fs::permissions(folder_.Path(), fs::perms(0755)); }

    // Readies a child as the person saving an image of `size` bytes of `fill`.
    std::function<void()> Saving(FileTypeWorld& world, uint32_t size, uint8_t fill) const {
        return [this, &world, size, fill] {
            world.Reset(size, fill);
            Become();
        };
    }
    // Readies a child as the person.
    void Become() const {
        KeepStateIn(state_.Path());
        if (target_.anotherUser)
            BecomeUser();
    }
    const std::string& Path() const { return path_; }
    std::string File() const { return folder_.File("t.hex"); }
    std::string State() const { return state_.Path(); }
    std::vector<std::string> Beside() const { return TempDir::Names(folder_.Path()); }

private:
    const InPlace& target_;
    const TempDir state_;
    const TempDir folder_;
    std::string path_;
};

// A moment of an in-place save, by what the saving child holds open: the file's path, the
// folder of kept content, and the sizes of the old and the new file.
struct Sizes {
    std::string file;
    std::string kept;
    uintmax_t old;
    uintmax_t fresh;
};
struct Moment {
    const char* name;
    std::function<bool(const Sizes&, const std::string& open, uintmax_t size)> reached;
    // Whether the next start names the file: yes, no, or either (at the very end the save may
    // have ended before the kill).
    std::optional<bool> named;
};

const std::vector<Moment>& Moments() {
    static const std::vector<Moment> moments = {
        {"while the old content is kept aside",
         [](const Sizes& s, const std::string& open, uintmax_t size) {
             return open.starts_with(s.kept) && size > 0 && size < s.old;
         },
         false},
        {"at the start of the write",
         [](const Sizes& s, const std::string& open, uintmax_t size) {
             return open == s.file && size < s.old;
         },
         true},
        {"in the middle of the write",
         [](const Sizes& s, const std::string& open, uintmax_t size) {
             return open == s.file && size >= s.fresh / 2 && size < s.fresh;
         },
         true},
        {"at the end of the write",
         [](const Sizes& s, const std::string& open, uintmax_t size) {
             return open == s.file && size == s.fresh;
         },
         std::nullopt},
    };
    return moments;
}

// A save of the person's file killed at the moment, the names beside the file before it, and
// whether the kill came. A busy machine may let a short moment pass unseen: the save is then
// made again, a few times, from the same start.
struct KilledSave {
    std::unique_ptr<Person> person;
    std::vector<std::string> beside;
    bool killed;
};

KilledSave KillAt(FileTypeWorld& world, const InPlace& target, const Moment& moment,
                  uintmax_t freshSize) {
    constexpr int Attempts = 5;
    for (int attempt = 1;; ++attempt) {
        auto person = std::make_unique<Person>(target);
        std::vector<std::string> beside = person->Beside();
        Child save =
            StartSave(world, person->Path(), person->Saving(world, ImageSize, 0x5A), ImageSize);
        const Sizes sizes{person->File(), person->State() + "zuv/saves/", OldImage.size(),
                          freshSize};
        const bool killed =
            SignalWhen(save.pid, SIGKILL, [&](const std::string& open, uintmax_t size) {
                return moment.reached(sizes, open, size);
            });
        ::waitpid(save.pid, nullptr, 0);
        if (killed || !moment.named.has_value() || attempt == Attempts)
            return {std::move(person), std::move(beside), killed};
    }
}

// After a kill at any moment the person finds the whole old or the whole new content under the
// file's name, or the next start names the file and where its whole old content lies.
TEST(InterruptedSaves, AKilledInPlaceSaveLeavesTheOldContentWholeOrNamedAtTheNextStart) {
    FileTypeWorld world;
    const std::string fresh = HexOf(world, 0x5A, ImageSize);
    for (const InPlace& target : InPlaceTargets()) {
        for (const Moment& moment : Moments()) {
            SCOPED_TRACE(std::string(target.name) + ", killed " + moment.name);
            const KilledSave save = KillAt(world, target, moment, fresh.size());
            EXPECT_TRUE(save.killed || !moment.named.has_value()) << "the moment did not come";
            const Person& person = *save.person;
            const std::vector<std::string>& beside = save.beside;

            const std::string now = TempDir::Read(person.File());
            EXPECT_EQ(person.Beside(), beside);
            const std::string other = fs::path(person.File()).replace_filename("other.hex");
            if (fs::exists(other)) {
                EXPECT_EQ(TempDir::Read(other), now);
            }
            const StartNotice notice = NextStart([&] { person.Become(); });
            if (notice.boxes.empty()) {
                EXPECT_TRUE(now == OldImage || now == fresh) << now.size() << " bytes";
                EXPECT_NE(moment.named, true);
                EXPECT_TRUE(KeptNames(person.State()).empty());
                continue;
            }
            EXPECT_NE(moment.named, false);
            ASSERT_EQ(notice.boxes.size(), 1u);
            const std::string kept = KeptIn(notice.boxes[0]);
            // The old content lies in the person's state folder, not in the temporary one.
            EXPECT_TRUE(kept.starts_with(person.State() + "zuv/saves/")) << kept;
            EXPECT_EQ(notice.boxes[0], InterruptedBox(person.File(), kept));
            EXPECT_THAT(notice.lines, ::testing::Contains(::testing::EndsWith(
                                          InterruptedLine(person.File(), kept))));
            EXPECT_TRUE(TempDir::Read(kept) == OldImage) << "the kept copy is not the old content";
            // Told until the person removes the copy, and no more after.
            EXPECT_EQ(NextStart([&] { person.Become(); }).boxes, notice.boxes);
            fs::remove(kept);
            EXPECT_TRUE(NextStart([&] { person.Become(); }).boxes.empty());
            EXPECT_TRUE(KeptNames(person.State()).empty());
        }
    }
}

// Two instances saving one file in place at nearly the same moment end with one whole version,
// that of a save that said so: the other fails with a message instead of mixing the two.
TEST(InterruptedSaves, TwoInPlaceSavesOfOneFileEndWithOneWholeVersion) {
    constexpr uint32_t Size = 8 << 20;
    constexpr int Rounds = 2;
    FileTypeWorld world;
    const std::string first = HexOf(world, 0x11, Size);
    const std::string second = HexOf(world, 0x22, Size);
    for (const InPlace& target : InPlaceTargets()) {
        for (int round = 0; round < Rounds; ++round) {
            SCOPED_TRACE(target.name);
            const Person person(target);
            const std::vector<std::string> beside = person.Beside();
            Child a = StartSave(world, person.Path(), person.Saving(world, Size, 0x11), Size);
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            Child b = StartSave(world, person.Path(), person.Saving(world, Size, 0x22), Size);
            const Outcome one = EndSave(a);
            const Outcome other = EndSave(b);

            const std::string now = TempDir::Read(person.File());
            EXPECT_TRUE((one.saved && now == first) || (other.saved && now == second))
                << "saved: " << one.saved << other.saved;
            const std::string busy = zuv::platform::FileNamePart(person.Path()) +
                                     ": cannot write the file: another save of it is under way";
            for (const Outcome* outcome : {&one, &other})
                EXPECT_EQ(outcome->saved ? busy : outcome->message, busy);
            EXPECT_EQ(person.Beside(), beside);
            EXPECT_TRUE(KeptNames(person.State()).empty());
        }
    }
}

// A start while another instance writes a file in place names nothing and takes nothing: that
// save goes on and ends whole.
TEST(InterruptedSaves, AStartDuringAnotherInstancesSaveLeavesThatSaveAlone) {
    FileTypeWorld world;
    const std::string fresh = HexOf(world, 0x5A, ImageSize);
    const Person person(InPlaceTargets()[0]);
    Child save = StartSave(world, person.Path(), person.Saving(world, ImageSize, 0x5A), ImageSize);
    ASSERT_TRUE(SignalWhen(save.pid, SIGSTOP, [&](const std::string& open, uintmax_t size) {
        return open == person.File() && size < fresh.size();
    }));
    const StartNotice notice = NextStart([&] { person.Become(); });
    const std::vector<std::string> kept = KeptNames(person.State());
    ::kill(save.pid, SIGCONT);
    const Outcome outcome = EndSave(save);
    EXPECT_TRUE(notice.boxes.empty());
    // The copy of the old content and its note.
    EXPECT_EQ(kept.size(), 2u);
    EXPECT_TRUE(outcome.saved) << outcome.message;
    EXPECT_TRUE(TempDir::Read(person.File()) == fresh);
    EXPECT_TRUE(KeptNames(person.State()).empty());
}

// A power cut once the file is cut still finds its old content on the disk.
TEST(InterruptedSaves, TheOldContentIsOnTheDiskBeforeTheFileIsCut) {
    FileTypeWorld world;
    const Person person(InPlaceTargets()[0]);
    Child save = StartSave(world, person.Path(), person.Saving(world, ImageSize, 0x5A), ImageSize);
    ASSERT_TRUE(SignalWhen(save.pid, SIGKILL, [&](const std::string& open, uintmax_t size) {
        return open == person.File() && size < OldImage.size();
    }));
    ::waitpid(save.pid, nullptr, 0);
    const std::vector<std::string> kept = KeptNames(person.State());
    const auto copy = std::find_if(kept.begin(), kept.end(),
                                   [](const std::string& name) { return name.ends_with(".old"); });
    ASSERT_NE(copy, kept.end());
    const std::optional<PageCacheState> pages = PagesOf(person.State() + "zuv/saves/" + *copy);
    if (!pages)
        GTEST_SKIP() << "this system cannot tell a file's unwritten pages (cachestat)";
    EXPECT_EQ(pages->dirty, 0u);
    EXPECT_EQ(pages->writeback, 0u);
}

// As on a file system that makes no file without a name (FAT): opening one fails as there.
void WithoutUnnamedFiles() {
    // O_TMPFILE without the O_DIRECTORY it comes with.
    constexpr uint32_t Unnamed = 020000000;
    sock_filter filter[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_openat, 0, 3),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, args) + 2 * sizeof(uint64_t)),
        BPF_JUMP(BPF_JMP | BPF_JSET | BPF_K, Unnamed, 0, 1),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | EOPNOTSUPP),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
    };
    const sock_fprog program{static_cast<unsigned short>(std::size(filter)), filter};
    if (::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0 ||
        ::prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) != 0)
        ::_exit(3);
}

// FAT numbers a file anew when it reads it again after a remount: the same name and bytes under
// another inode number. The old number stays taken (the file is held in `aside`), so that no new
// file gets it.
void Renumber(const std::string& path, const TempDir& aside) {
    fs::rename(path, aside.File("held"));
    fs::copy_file(aside.File("held"), path);
}

// The new file a killed save left where none can be made without a name goes with the next
// save in that folder, though its number changed; a person's file of such a name stays.
TEST(InterruptedSaves, ANewFileLeftWhereNoneIsMadeWithoutANameGoesWithTheNextSave) {
    FileTypeWorld world;
    const std::string fresh = HexOf(world, 0x41, 4);
    const TempDir folder;
    const TempDir state;
    const std::string path = folder.Write("t.hex", "old content\r\n");
    const std::string own = ".zuv-save-0123456789abcdef.tmp";
    folder.Write(own, "mine");
    const auto saving = [&](uint32_t size, uint8_t fill) {
        return [&, size, fill] {
            world.Reset(size, fill);
            KeepStateIn(state.Path());
            WithoutUnnamedFiles();
        };
    };
    Child killed = StartSave(world, path, saving(ImageSize, 0x5A), ImageSize);
    EXPECT_TRUE(SignalWhen(killed.pid, SIGKILL, [&](const std::string& open, uintmax_t size) {
        return open.starts_with(folder.File(".zuv-save-")) && size > 65536;
    }));
    ::waitpid(killed.pid, nullptr, 0);
    const std::vector<std::string> left = TempDir::Names(folder.Path());
    ASSERT_EQ(left.size(), 3u);
    const TempDir aside;
    for (const std::string& name : left) {
        if (name != own && name != "t.hex")
            Renumber(folder.File(name), aside);
    }

    Child next = StartSave(world, path, saving(4, 0x41));
    const Outcome outcome = EndSave(next);
    EXPECT_TRUE(outcome.saved) << outcome.message;
    EXPECT_EQ(TempDir::Read(path), fresh);
    EXPECT_EQ(TempDir::Names(folder.Path()), (std::vector<std::string>{own, "t.hex"}));
    EXPECT_EQ(TempDir::Read(folder.File(own)), "mine");
    EXPECT_TRUE(KeptNames(state.Path()).empty());

    // A save there that fails leaves neither its new file nor its note.
    Child failing = StartSave(
        world, path,
        [&] {
            saving(ImageSize, 0x5A)();
            const rlimit limit{65536, 65536};
            ::setrlimit(RLIMIT_FSIZE, &limit);
        },
        ImageSize);
    EXPECT_EQ(EndSave(failing).message, "t.hex: cannot write the file: File too large");
    EXPECT_EQ(TempDir::Read(path), fresh);
    EXPECT_EQ(TempDir::Names(folder.Path()), (std::vector<std::string>{own, "t.hex"}));
    EXPECT_TRUE(KeptNames(state.Path()).empty());
}

} // namespace
