#pragma once
// Text handed on in blocks of a fixed size as a writer produces it, so that writing a file of
// any size needs one block of memory.
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace zuv::filetype {

class TBlockOutput {
public:
    using Deliver = std::function<void(std::string_view block)>;
    static constexpr std::size_t DefaultBlockSize = 64 * 1024;

    explicit TBlockOutput(Deliver deliver, std::size_t blockSize = DefaultBlockSize);
    TBlockOutput(const TBlockOutput&) = delete;
    TBlockOutput& operator=(const TBlockOutput&) = delete;

    // Room for at least `count` characters, `count` being at most the block size; to be
    // followed by Advance with the number written there, at most `count`.
    char* Room(std::size_t count);
    void Advance(std::size_t count) { used_ += count; }
    void Append(std::string_view text);
    // Hands on what is held.
    void Flush();

private:
    Deliver deliver_;
    std::unique_ptr<char[]> block_;
    std::size_t size_;
    std::size_t used_ = 0;
};

// Collects a writer's whole text in memory, for texts that are small or tested.
template <class Write> std::string TextOf(Write write) {
    std::string text;
    TBlockOutput out([&text](std::string_view block) { text += block; });
    write(out);
    out.Flush();
    return text;
}

} // namespace zuv::filetype
