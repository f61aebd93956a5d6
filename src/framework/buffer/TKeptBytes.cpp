/*
 * Puts byte runs aside and reads them back. Put chooses memory or the unnamed temporary file on
 * each call and answers with a TPlace, which Get then reads from. Offsets count into memory_ or
 * into the file, and both only grow at their ends. Once the file has failed it is never tried
 * again: fileError_ keeps the reason, later puts go to memory, and Put's error text names it.
 */
#include "framework/buffer/TKeptBytes.h"

#include <cerrno>
#include <cstring>
#include <new>
#include <string>
#include <unistd.h>

#include "framework/globals/EZuvError.h"

namespace zuv {

TKeptBytes::TPlace TKeptBytes::Put(const uint8_t* bytes, uint64_t count) {
    // The offset is taken before the write, because the file only grows at its end and this is
    // where the bytes will land.
    const uint64_t offset = fileSize_;
    const bool overBudget = memory_.size() + count > budget_;
    // Over the budget the file is tried first; if it fails, memory still takes the bytes.
    if (overBudget && PutInFile(bytes, count))
        return {true, offset};
    try {
        return PutInMemory(bytes, count);
    } catch (const std::bad_alloc&) {
        // Within the budget the file is only a fallback for when memory runs out.
        if (!overBudget && PutInFile(bytes, count))
            return {true, offset};
    }
    throw EZuvError("the old bytes cannot be kept aside for an undo: memory ran out, and the "
                    "temporary folder " +
                    platform::TemporaryFolder() + " cannot take them either (" +
                    std::strerror(fileError_) + ")");
}

TKeptBytes::TPlace TKeptBytes::PutInMemory(const uint8_t* bytes, uint64_t count) {
    // The first put reserves the whole budget at once, so later puts within the budget do not have
    // to reallocate and copy what is already kept.
    if (memory_.empty())
        memory_.reserve(budget_);
    const uint64_t offset = memory_.size();
    memory_.insert(memory_.end(), bytes, bytes + count);
    return {false, offset};
}

bool TKeptBytes::PutInFile(const uint8_t* bytes, uint64_t count) {
    if (fileError_ != 0)
        return false;
    if (!file_)
        file_.emplace(platform::OpenUnnamedTemporary());
    // Written in order: the file's end is always fileSize_, until a write fails.
    if (!file_->IsOpen())
        fileError_ = errno != 0 ? errno : EIO;
    else
        fileError_ = platform::WriteFully(
            file_->Get(), {reinterpret_cast<const char*>(bytes), static_cast<size_t>(count)});
    if (fileError_ != 0)
        return false;
    fileSize_ += count;
    return true;
}

void TKeptBytes::Get(const TPlace& place, uint8_t* out, uint64_t count) const {
    if (!place.inFile) {
        std::memcpy(out, memory_.data() + place.offset, count);
        return;
    }
    for (uint64_t done = 0; done < count;) {
        const ssize_t got = ::pread(file_->Get(), out + done, count - done,
                                    static_cast<off_t>(place.offset + done));
        // A read cut off by a signal is retried, and a short read carries on from where it
        // stopped. A result of 0 before all bytes arrive means the file is shorter than recorded.
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            throw EZuvError("The bytes kept aside for the buffer cannot be read back: " +
                            std::string(got < 0 ? std::strerror(errno) : "the file is short"));
        done += static_cast<uint64_t>(got);
    }
}

} // namespace zuv
