#include "platform/SaveNotes.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <random>
#include <sys/stat.h>
#include <tuple>
#include <unistd.h>

#include "platform/FileDescriptor.h"
#include "platform/Paths.h"

namespace zuv::platform {

namespace fs = std::filesystem;

namespace {

constexpr size_t TokenLength = 16;
// What a kept copy's name keeps of the file's name, so that the token and suffix fit in 255.
constexpr size_t KeptNameRoom = 200;
const std::string KeptSuffix = ".old";
const std::string FileNoteSuffix = ".file";
const std::string TemporaryNoteSuffix = ".temp";

bool IsToken(std::string_view text) {
    return text.size() == TokenLength && std::all_of(text.begin(), text.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
           });
}

// The token of a note's name, "<token><suffix>".
std::optional<std::string> NoteToken(const std::string& name, const std::string& suffix) {
    if (!name.ends_with(suffix) || !IsToken(std::string_view(name).substr(0, TokenLength)) ||
        name.size() != TokenLength + suffix.size())
        return std::nullopt;
    return name.substr(0, TokenLength);
}

// The token of a kept copy's name, "<file name>.<token>.old".
std::optional<std::string> KeptToken(const std::string& name) {
    const size_t end = name.size() - std::min(name.size(), KeptSuffix.size());
    if (!name.ends_with(KeptSuffix) || end <= TokenLength || name[end - TokenLength - 1] != '.' ||
        !IsToken(std::string_view(name).substr(end - TokenLength, TokenLength)))
        return std::nullopt;
    return name.substr(end - TokenLength, TokenLength);
}

std::optional<std::string> ReadLink(const std::string& path) {
    char target[PATH_MAX];
    const ssize_t size = ::readlink(path.c_str(), target, sizeof target);
    if (size < 0)
        return std::nullopt;
    if (static_cast<size_t>(size) >= sizeof target) {
        errno = ENAMETOOLONG;
        return std::nullopt;
    }
    return std::string(target, static_cast<size_t>(size));
}

bool Exists(const std::string& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 || errno != ENOENT;
}

// The same key for a file's folder however the folder was spelled, relative or not.
std::string FolderKey(const std::string& file) {
    std::error_code ec;
    return fs::absolute(file, ec).lexically_normal().parent_path().string();
}

std::vector<std::string> NamesIn(const std::string& folder) {
    std::vector<std::string> names;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        names.push_back(it->path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// A link named `name` in folder to file, on the disk; 0, or the error code.
int Note(const std::string& folder, const std::string& name, const std::string& file) {
    std::error_code ec;
    const fs::path absolute = fs::absolute(file, ec);
    if (ec)
        return ec.value();
    if (::symlink(absolute.c_str(), JoinPath(folder, name).c_str()) != 0)
        return errno;
    FlushFolder(folder);
    return 0;
}

// A copy whose save is gone is named to the person once whole; one without its note never
// became whole (the file was not touched yet) or is no longer needed (the file is whole).
void ExamineKept(const std::string& folder, const std::string& path, const std::string& token,
                 std::vector<InterruptedSave>& found) {
    const FileDescriptor kept(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK));
    if (!kept.IsOpen() || !TryLockExclusive(kept.Get()) || !StillNames(path, kept.Get()))
        return;
    if (const auto file = ReadLink(JoinPath(folder, token + FileNoteSuffix)))
        found.push_back({*file, path});
    else if (errno == ENOENT)
        ::unlink(path.c_str());
}

// The note of a copy the person removed.
void RemoveIfKeptGone(const std::string& folder, const std::string& note,
                      const std::string& token) {
    const auto file = ReadLink(note);
    if (file && !Exists(JoinPath(folder, KeptContentName(*file, token))))
        ::unlink(note.c_str());
}

// Removes the new file a note names once no save holds it; the note goes with it, or alone when
// the file is gone or the name no longer holds a file of a save. A missing folder may be on a
// disk that is not mounted now: the note waits for it.
void RemoveTemporaryOf(const std::string& note, const std::optional<std::string>& inFolder) {
    const auto file = ReadLink(note);
    if (!file || (inFolder && FolderKey(*file) != *inFolder))
        return;
    const FileDescriptor temporary(
        ::open(file->c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK));
    if (!temporary.IsOpen()) {
        if (errno == ENOENT && DirectoryExists(fs::path(*file).parent_path().string()))
            ::unlink(note.c_str());
        return;
    }
    struct stat info {};
    if (::fstat(temporary.Get(), &info) != 0 || !TryLockExclusive(temporary.Get()))
        return;
    if (S_ISREG(info.st_mode) && info.st_nlink == 1 && StillNames(*file, temporary.Get()))
        ::unlink(file->c_str());
    ::unlink(note.c_str());
}

} // namespace

std::optional<std::string> SaveNotesFolder() {
    const std::optional<std::string> state = UserStateFolder();
    if (!state)
        return std::nullopt;
    return JoinPath(*state, "zuv/saves");
}

int MakeSaveNotesFolder(const std::string& folder) {
    fs::path made;
    for (const fs::path& part : fs::path(folder)) {
        made /= part;
        if (::mkdir(made.c_str(), 0700) == 0)
            FlushFolder(made.parent_path().string());
        else if (errno != EEXIST)
            return errno;
    }
    return DirectoryExists(folder) ? 0 : ENOTDIR;
}

std::string NewSaveToken() {
    std::random_device device;
    const uint64_t bits = (static_cast<uint64_t>(device()) << 32) | device();
    char token[TokenLength + 1];
    std::snprintf(token, sizeof token, "%016llx", static_cast<unsigned long long>(bits));
    return token;
}

std::string KeptContentName(const std::string& file, const std::string& token) {
    return FileNamePart(file).substr(0, KeptNameRoom) + "." + token + KeptSuffix;
}

int NoteKeptContent(const std::string& folder, const std::string& token, const std::string& file) {
    return Note(folder, token + FileNoteSuffix, file);
}

void RemoveKeptContent(const std::string& folder, const std::string& token,
                       const std::string& kept) {
    // The note first: a copy without its note is never named to the person.
    ::unlink(JoinPath(folder, token + FileNoteSuffix).c_str());
    ::unlink(kept.c_str());
    FlushFolder(folder);
}

std::string NoteTemporary(const std::string& token, const std::string& file) {
    const std::optional<std::string> folder = SaveNotesFolder();
    if (!folder || MakeSaveNotesFolder(*folder) != 0 ||
        Note(*folder, token + TemporaryNoteSuffix, file) != 0)
        return "";
    return JoinPath(*folder, token + TemporaryNoteSuffix);
}

std::vector<InterruptedSave> CollectInterruptedSaves() {
    std::vector<InterruptedSave> found;
    const std::optional<std::string> folder = SaveNotesFolder();
    if (!folder)
        return found;
    for (const std::string& name : NamesIn(*folder)) {
        const std::string path = JoinPath(*folder, name);
        if (const auto kept = KeptToken(name))
            ExamineKept(*folder, path, *kept, found);
        else if (const auto noted = NoteToken(name, FileNoteSuffix))
            RemoveIfKeptGone(*folder, path, *noted);
        else if (NoteToken(name, TemporaryNoteSuffix))
            RemoveTemporaryOf(path, std::nullopt);
    }
    std::sort(found.begin(), found.end(), [](const InterruptedSave& a, const InterruptedSave& b) {
        return std::tie(a.file, a.kept) < std::tie(b.file, b.kept);
    });
    return found;
}

void RemoveNotedTemporaries(const std::string& folder) {
    const std::optional<std::string> notes = SaveNotesFolder();
    if (!notes)
        return;
    const std::string key = FolderKey(JoinPath(folder, "file"));
    for (const std::string& name : NamesIn(*notes)) {
        if (NoteToken(name, TemporaryNoteSuffix))
            RemoveTemporaryOf(JoinPath(*notes, name), key);
    }
}

} // namespace zuv::platform
