#pragma once
// The old content of a file that must be written in place, kept aside as a copy with a name in
// the folder of save notes (SaveNotes.h) until the save is complete: a save that fails puts it
// back, and one that is killed leaves it, with the note of whose it is, for the next start to
// name. The copy is held locked while it is in use, so that no start takes it for one left.
#include <string>

#include "platform/FileDescriptor.h"

namespace zuv::platform {

class TKeptContent {
public:
    // Copies all that the open file fd holds and notes it as file's, on the disk before the
    // caller touches the file. Raises TSaveError naming the folder when that cannot be done.
    TKeptContent(int fd, const std::string& file);
    TKeptContent(const TKeptContent&) = delete;
    TKeptContent& operator=(const TKeptContent&) = delete;

    // Makes the copy the whole content of fd again; false when that fails.
    bool PutBack(int fd) const;
    // The file is whole: the copy and its note go.
    void Drop();

private:
    std::string folder_;
    std::string token_;
    // The copy's path.
    std::string path_;
    FileDescriptor copy_;
};

} // namespace zuv::platform
