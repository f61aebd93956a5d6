#pragma once
// Receives the data records of a file as a reader checks them, in file order.
#include <cstddef>
#include <cstdint>
#include <string>

namespace zuv::filetype {

class TRecordSink {
public:
    virtual ~TRecordSink() = default;
    // `length` bytes at file address `address`; the reader has made sure they end at or
    // below FFFFFFFFh. `data` is valid for the call only.
    virtual void Data(std::size_t line, uint32_t address, const uint8_t* data,
                      std::size_t length) = 0;
    // Something worth telling the user about a file that is still accepted.
    virtual void Note(std::size_t, const std::string&) {}
};

} // namespace zuv::filetype
