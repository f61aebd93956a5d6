#pragma once
// The new file of a save, made beside the file it is to become. It has no name until it takes
// that file's place, so a save killed part-way leaves nothing behind. For the moment between
// linking and renaming it is named ".zuv-save-<its inode number in hexadecimal>.tmp"; where the
// file system cannot make a file without a name, ".zuv-save-<token>.tmp", noted in the folder of
// save notes before it is made (SaveNotes.h). Either is held locked: a later save removes such a
// file only when it is no longer locked and its number is its own or a note names it, which a
// person's file of a similar name never is.
#include <string>
#include <sys/types.h>

#include "platform/FileDescriptor.h"

namespace zuv::platform {

class TSaveTemporary {
public:
    // A new empty file in folder with the mode a new file gets; Get() is -1 and errno says why
    // when it cannot be made.
    explicit TSaveTemporary(const std::string& folder);
    // Removes the file's name when it has one and has not taken the target's place.
    ~TSaveTemporary();
    TSaveTemporary(const TSaveTemporary&) = delete;
    TSaveTemporary& operator=(const TSaveTemporary&) = delete;

    int Get() const { return file_.Get(); }
    // Gives the file the name target: in place of the file there when `replaces`, else as a
    // new name. 0, or the error code.
    int PlaceAt(const std::string& target, bool replaces);

private:
    std::string folder_;
    // Empty while the file has no name.
    std::string name_;
    // The note of a named file, empty when there is none.
    std::string note_;
    FileDescriptor file_;
};

// Removes the files a killed save left in folder (see TSaveTemporary), none other.
void RemoveLeftTemporaries(const std::string& folder);

} // namespace zuv::platform
