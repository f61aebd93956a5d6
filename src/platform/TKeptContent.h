#pragma once
// The old content of a file that must be written in place, kept aside in a file without a name
// in the temporary folder, so that a save that fails can put it back.
#include "platform/FileDescriptor.h"

namespace zuv::platform {

class TKeptContent {
public:
    // Copies all that the open file fd holds. Raises TSaveError when the copy cannot be made.
    explicit TKeptContent(int fd);
    TKeptContent(const TKeptContent&) = delete;
    TKeptContent& operator=(const TKeptContent&) = delete;

    // Makes the copy the whole content of fd again; false when that fails.
    bool PutBack(int fd) const;

private:
    FileDescriptor copy_;
};

} // namespace zuv::platform
