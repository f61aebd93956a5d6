/*
 * Owns a descriptor and closes it on destruction unless Close already did, and turns a system
 * error number into a TFileTypeError.
 */
#include "filetype/load/TFileDescriptor.h"

#include <cstring>
#include <string>
#include <unistd.h>

#include "filetype/TFileTypeError.h"

namespace zuv::filetype {

TFileDescriptor::~TFileDescriptor() {
    if (fd_ >= 0)
        ::close(fd_);
}

int TFileDescriptor::Close() {
    const int result = ::close(fd_);
    fd_ = -1;
    return result;
}

void FailWithSystemError(const char* what, int error) {
    throw TFileTypeError(std::string(what) + ": " + std::strerror(error));
}

} // namespace zuv::filetype
