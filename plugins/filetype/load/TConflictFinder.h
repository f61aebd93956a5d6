#pragma once
// Names the lines behind an address that a file gives two different values. Checking for the
// conflict is cheap and keeps no lines; only when one is found is the file read again to name
// them.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>

#include "filetype/load/TDataImage.h"
#include "filetype/load/TRecordSink.h"

namespace zuv::filetype {

class TConflictFinder : public TRecordSink {
public:
    // Raises "line N: address Ah is given Xh here but Yh on line M" when the image holds a
    // conflict; `rescan` reads the file again into the sink it is given.
    static void Check(const TDataImage& image, const std::function<void(TRecordSink&)>& rescan);
    // Raises that message for `address`, which the file is known to give two values.
    [[noreturn]] static void Name(uint32_t address,
                                  const std::function<void(TRecordSink&)>& rescan);

    void Data(std::size_t line, uint32_t address, const uint8_t* data, std::size_t length) override;

private:
    explicit TConflictFinder(uint32_t address) : address_(address) {}

    struct Definition {
        std::size_t line;
        uint8_t value;
    };
    uint32_t address_;
    std::optional<Definition> first_;
    std::optional<Definition> differing_;
};

} // namespace zuv::filetype
