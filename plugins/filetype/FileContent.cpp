/*
 * Writes a whole buffer at an offset into a file that is created or truncated, and raises an error
 * naming errno at any failed step.
 */
#include "filetype/FileContent.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

#include "filetype/TFileDescriptor.h"

namespace zuv::filetype {

void WriteWholeFile(const std::string& path, std::string_view content, uint64_t offset) {
    TFileDescriptor file(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666));
    if (file.Get() < 0)
        FailWithSystemError("cannot create the file", errno);
    std::size_t done = 0;
    while (done < content.size()) {
        // A pwrite may write fewer bytes than asked, so the loop resumes at offset + done; for
        // example, 10 of 25 bytes written leaves 15 to go at offset + 10.
        const ssize_t put = ::pwrite(file.Get(), content.data() + done, content.size() - done,
                                     static_cast<off_t>(offset + done));
        if (put < 0 && errno == EINTR)
            continue;
        if (put < 0)
            FailWithSystemError("cannot write the file", errno);
        done += static_cast<std::size_t>(put);
    }
    // Close is checked too, since a write error can surface only there.
    if (file.Close() != 0)
        FailWithSystemError("cannot write the file", errno);
}

} // namespace zuv::filetype
