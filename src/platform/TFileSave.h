#pragma once
// Saving a file so that what the person has stays as it was, the one way the program writes its
// session file and the file-type libraries write data files.
//
// A regular file is written to a new file beside it that takes its place only when complete and
// flushed: a save that fails or is killed part-way leaves the old file whole and nothing behind.
// Where that would break what the person has, the file is written in place, its old content
// kept aside (TKeptContent) and put back on failure, or left for the next start to name when the
// save is killed: when the folder may not be written, the file has more than one name (hard
// links) or its owner or extended attributes could not be kept. A second save of a file being
// written in place fails at once instead of mixing the two. A symbolic link is followed and
// stays a link, also to a file that does not exist yet; an existing file keeps its mode, owner,
// access control list and other extended attributes, so that a save gives nobody a right they
// did not have. A file the person may not write is refused with the system's reason (a
// read-only file system, no permission). A file that is not regular (a named pipe, a terminal, a
// device) is written into from its start, never replaced; a pipe nobody reads fails at once. A
// file-size limit or a closed pipe fails the save with a message instead of ending the program.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <sys/stat.h>

#include "platform/FileDescriptor.h"
#include "platform/TKeptContent.h"
#include "platform/TSaveTemporary.h"
#include "platform/TSignalsHeld.h"

namespace zuv::platform {

// The file a save of path writes: the end of its chain of symbolic links. Raises TSaveError for a
// chain that does not end and for a name that ends in "/".
std::string SaveTarget(const std::string& path);

class TFileSave {
public:
    // Every member raises TSaveError saying why the file cannot be saved.
    explicit TFileSave(const std::string& path);
    // Without Commit: the unfinished file goes, or the old content is put back.
    ~TFileSave();
    TFileSave(const TFileSave&) = delete;
    TFileSave& operator=(const TFileSave&) = delete;

    // The next bytes of the file.
    void Write(std::string_view bytes);
    // The next `count` bytes read as 0; a regular file gets a hole there.
    void WriteZeros(uint64_t count);
    // Flushes the content to the disk and puts the file in its place.
    void Commit();

private:
    void OpenRegular();
    void OpenInPlace();
    void OpenStream();
    int Output() const;
    bool Regular() const;

    // Declared first, so that it goes last: the signals stay held until every write is done.
    TSignalsHeld signals_;
    std::string target_;
    std::optional<struct stat> existing_;
    std::unique_ptr<TSaveTemporary> temporary_;
    // The file itself, when it is written in place or is no regular file.
    std::unique_ptr<FileDescriptor> direct_;
    std::unique_ptr<TKeptContent> kept_;
    uint64_t written_ = 0;
    // Where the part not yet handed to the disk starts.
    uint64_t started_ = 0;
    bool committed_ = false;
};

} // namespace zuv::platform
