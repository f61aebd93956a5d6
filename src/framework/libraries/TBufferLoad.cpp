/*
 * Wraps one file-type load so that its effect on the buffer can be checked and undone. The
 * constructor starts the journal and may clear the range, and Run calls the library inside the
 * buffer's load counting. GiveBack restores the buffer from the journal and builds the failure
 * text from the clear, the lost writes and the bytes the restore could not put back.
 */
#include "framework/libraries/TBufferLoad.h"

#include "framework/buffer/TVirtBuffer.h"
#include "framework/libraries/TNFileType.h"
#include "framework/text/HexText.h"
#include "zuv/Guard.h"

namespace zuv {

namespace {

// The buffer's load counts for the lifetime of the object, from zero; they stay readable
// afterwards.
class LoadCounts {
public:
    // EndLoad runs in the destructor, so the counting ends even when the library call throws.
    explicit LoadCounts(TVirtBuffer& buffer) : buffer_(buffer) { buffer_.BeginLoad(); }
    ~LoadCounts() { buffer_.EndLoad(); }
    LoadCounts(const LoadCounts&) = delete;
    LoadCounts& operator=(const LoadCounts&) = delete;

private:
    TVirtBuffer& buffer_;
};

std::string Span(uint32_t first, uint32_t last) {
    return HexText8(first) + ".." + HexText8(last);
}

// The sentence after the text, which gets its full stop first when it has none.
void AddSentence(std::string& text, const std::string& sentence) {
    if (sentence.empty())
        return;
    // Example: "Read error" and "3 bytes lost." give "Read error. 3 bytes lost."; an empty text
    // takes the sentence alone.
    if (!text.empty())
        text += text.ends_with('.') ? " " : ". ";
    text += sentence;
}

std::string Sentence(const std::string& text) {
    return text.ends_with('.') ? text : text + ".";
}

} // namespace

TBufferLoad::TBufferLoad(TVirtBuffer& buffer, const TRange& range,
                         std::optional<uint8_t> clearValue)
    : buffer_(buffer), range_(range), journal_(buffer) {
    if (!clearValue)
        return;
    // A failed clear is kept as text rather than thrown, so construction succeeds and Run then
    // returns false without calling the library.
    try {
        buffer_.Fill(range.bufferStart, range.bufferEnd, *clearValue);
    } catch (...) {
        clearFailure_ =
            Sentence("The buffer range " + Span(range.bufferStart, range.bufferEnd) +
                     " could not be cleared before the load: " + CurrentExceptionText());
    }
}

bool TBufferLoad::Run(TNFileType& type, const std::string& fileName) {
    if (!clearFailure_.empty())
        return false;
    const LoadCounts counting(buffer_);
    // The unsigned range values are converted to int32_t, so a value above 2147483647 arrives
    // negative; 0xFFFFFFFF arrives as -1.
    libraryFailed_ = !type.LoadFile(
        fileName, static_cast<int32_t>(range_.fileStart), static_cast<int32_t>(range_.fileEnd),
        static_cast<int32_t>(range_.bufferStart), static_cast<int32_t>(range_.bufferEnd));
    // A load the library reports as done still fails when any byte was counted as lost.
    return !libraryFailed_ && buffer_.Lost().Count == 0;
}

std::string TBufferLoad::NotLanded() const {
    if (!clearFailure_.empty())
        return clearFailure_;
    const TVirtBuffer::TWriteTally& lost = buffer_.Lost();
    if (lost.Count == 0)
        return {};
    const std::string& why = buffer_.LostReason();
    return Sentence(std::to_string(lost.Count) +
                    " bytes of the file could not be written into the buffer (buffer addresses " +
                    Span(lost.First, lost.Last) + "): " + (why.empty() ? "memory ran out" : why));
}

std::string TBufferLoad::GiveBack(std::string reason) {
    const TBufferJournal::TGap gap = journal_.Restore();
    AddSentence(reason, NotLanded());
    if (gap.Bytes.Count > 0)
        AddSentence(reason, "The buffer could not be given back as it was (" + gap.Reason + "): " +
                                std::to_string(gap.Bytes.Count) + " bytes at buffer addresses " +
                                Span(gap.Bytes.First, gap.Bytes.Last) +
                                " still hold what the load wrote there.");
    return reason;
}

} // namespace zuv
