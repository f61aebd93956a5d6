#pragma once
// While one exists, the warnings that libraries log (level 1 and more severe) are also kept
// here, so that the command that called the library can show them where the person looks, not
// only in the log. The first few are kept word for word, the rest only counted.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace zuv {

class TLibraryLogTap {
public:
    static constexpr size_t KeptLines = 5;

    TLibraryLogTap();
    ~TLibraryLogTap();
    TLibraryLogTap(const TLibraryLogTap&) = delete;
    TLibraryLogTap& operator=(const TLibraryLogTap&) = delete;

    // Every line a library logs, at the level it gave (low 8 bits, signed).
    static void Take(const std::string& text, int8_t level);

    const std::vector<std::string>& Warnings() const { return warnings_; }
    // Warnings beyond those kept.
    uint64_t MoreWarnings() const { return more_; }

private:
    TLibraryLogTap* outer_;
    std::vector<std::string> warnings_;
    uint64_t more_ = 0;
};

} // namespace zuv
