/*
 * Keeps the old content of a file written in place as a locked copy in the save-notes folder. The
 * constructor makes the folder, creates the copy under a fresh token, copies and flushes the
 * bytes, and only then notes whose they are. PutBack writes the bytes back over the file, and Drop
 * removes the copy and its note.
 */
#include "platform/TKeptContent.h"

#include <cerrno>
#include <fcntl.h>
#include <memory>
#include <optional>
#include <string_view>
#include <unistd.h>

#include "platform/Paths.h"
#include "platform/SaveNotes.h"
#include "platform/TSaveError.h"

namespace zuv::platform {

namespace {

constexpr size_t CopyBlock = 1 << 20;
constexpr int MaxNameAttempts = 100;

// Copies the whole of from over the start of to; the caller cuts to where it ends.
bool CopyAll(int from, int to) {
    if (::lseek(from, 0, SEEK_SET) != 0 || ::lseek(to, 0, SEEK_SET) != 0)
        return false;
    const std::unique_ptr<char[]> block(new char[CopyBlock]);
    for (;;) {
        const ssize_t got = ::read(from, block.get(), CopyBlock);
        // An interrupted read is retried, and a read of 0 bytes is the end of from, the only way
        // the loop returns true.
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return got == 0;
        if (const int error =
                WriteFully(to, std::string_view(block.get(), static_cast<size_t>(got)));
            error != 0) {
            // WriteFully reports by its return value, so errno is set here for callers, which read
            // errno after a false.
            errno = error;
            return false;
        }
    }
}

TSaveError CannotKeep(const std::string& folder, int error) {
    return TSaveError("cannot keep the old content aside in " + folder, error);
}

std::string MadeFolder() {
    const std::optional<std::string> folder = SaveNotesFolder();
    if (!folder)
        throw TSaveError(
            "cannot keep the old content aside: there is no home folder to keep it in");
    if (const int error = MakeSaveNotesFolder(*folder); error != 0)
        throw CannotKeep(*folder, error);
    return *folder;
}

// A new empty copy under a token of its own, held locked.
FileDescriptor NewCopy(const std::string& folder, const std::string& file, std::string& token,
                       std::string& path) {
    for (int attempt = 0; attempt < MaxNameAttempts; ++attempt) {
        // A token whose name exists already is drawn anew, up to 100 times.
        token = NewSaveToken();
        path = JoinPath(folder, KeptContentName(file, token));
        FileDescriptor copy = CreateLocked(path, O_RDWR, 0600);
        if (copy.IsOpen())
            return copy;
        if (errno != EEXIST)
            throw CannotKeep(folder, errno);
    }
    throw CannotKeep(folder, EEXIST);
}

} // namespace

TKeptContent::TKeptContent(int fd, const std::string& file)
    : folder_(MadeFolder()), copy_(NewCopy(folder_, file, token_, path_)) {
    // Whole and on the disk before its note says whose it is.
    int error = 0;
    if (!CopyAll(fd, copy_.Get()) || ::fsync(copy_.Get()) != 0)
        error = errno;
    else
        error = NoteKeptContent(folder_, token_, file);
    // The copy goes on any failure; the file has not been touched yet, so nothing is lost.
    if (error != 0) {
        ::unlink(path_.c_str());
        throw CannotKeep(folder_, error);
    }
}

bool TKeptContent::PutBack(int fd) const {
    const off_t size = ::lseek(copy_.Get(), 0, SEEK_END);
    // The file may be longer than the copy because of new content, so it is cut to the copy's
    // size: 10 bytes kept over 25 written leaves 10.
    return size >= 0 && CopyAll(copy_.Get(), fd) && ::ftruncate(fd, size) == 0 && ::fsync(fd) == 0;
}

void TKeptContent::Drop() {
    RemoveKeptContent(folder_, token_, path_);
}

} // namespace zuv::platform
