#pragma once
// The program-wide objects that the load, save and main-window commands use, made as start-up
// makes them (the file types are the real libraries of the home directory) and installed as
// the globals for the lifetime of the object. Message boxes are recorded and answered.
#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/buffer/TVirtBuffer.h"
#include "framework/globals/Globals.h"
#include "framework/libraries/TFileTypeList.h"
#include "framework/log/TLog.h"
#include "framework/log/TLogDisplay.h"
#include "framework/log/TStatusStack.h"
#include "framework/recent/TMRUFileList.h"
#include "support/ScopedConfig.h"
#include "support/ScriptedMessageBoxes.h"
#include "support/TempDir.h"

namespace zuv::test {

// The filter index of a file type in the load and save dialogs (1 the first), found by the
// type's name, so that another library in File/ moves nothing.
inline int FilterOf(const std::string& typeName) {
    if (!FileTypeList || !FileTypeList->Find(typeName))
        throw std::runtime_error("no file type " + typeName + " in File/");
    return FileTypeList->FilterIndex(typeName);
}

class CapturedLog : public TLogDisplay {
public:
    int Count() const override { return static_cast<int>(lines_.size()); }
    std::string Line(int index) const override { return lines_[index]; }
    void BeginUpdate() override {}
    void EndUpdate() override {}
    void DeleteFirst() override { lines_.erase(lines_.begin()); }
    void Append(const std::string& line) override { lines_.push_back(line); }

    // Whether a line ends with the text (lines begin with a time stamp).
    bool Has(const std::string& text) const {
        return std::any_of(lines_.begin(), lines_.end(), [&](const std::string& line) {
            return line.size() >= text.size() && line.ends_with(text);
        });
    }
    void Clear() { lines_.clear(); }

private:
    std::vector<std::string> lines_;
};

class ProgramWorld {
public:
    static constexpr uint32_t BufferSize = 0x100000;

    explicit ProgramWorld(const std::string& session = {}) : config_(session) {
        log_ = std::make_unique<TLog>();
        Log = log_.get();
        Log->SetLevel(4);
        Log->SetDisplay(&lines_);
        buffer_ = std::make_unique<TVirtBuffer>(BufferSize);
        VirtBuffer = buffer_.get();
        types_ = std::make_unique<TFileTypeList>(std::string(ZUV_HOME_DIR) + "File");
        FileTypeList = types_.get();
        status_ = std::make_unique<TStatusStack>();
        StatusStack = status_.get();
        recent_ = std::make_unique<TMRUFileList>();
        MRUFileList = recent_.get();
    }
    ~ProgramWorld() {
        MRUFileList = nullptr;
        recent_.reset();
        StatusStack = nullptr;
        status_.reset();
        FileTypeList = nullptr;
        types_.reset();
        VirtBuffer = nullptr;
        buffer_.reset();
        Log->SetDisplay(nullptr);
        Log = nullptr;
        log_.reset();
    }
    ProgramWorld(const ProgramWorld&) = delete;
    ProgramWorld& operator=(const ProgramWorld&) = delete;

    TZUVConfig& Config() { return config_.Config(); }
    ScriptedMessageBoxes& Boxes() { return boxes_; }
    CapturedLog& Lines() { return lines_; }
    const TempDir& Dir() const { return dir_; }

    std::vector<uint8_t> Bytes(uint32_t start, uint32_t count) const {
        std::vector<uint8_t> bytes;
        for (uint32_t i = 0; i < count; ++i)
            bytes.push_back(VirtBuffer->ReadByte(start + i));
        return bytes;
    }
    void Fill(uint32_t start, uint32_t count, uint8_t value) {
        for (uint32_t i = 0; i < count; ++i)
            VirtBuffer->WriteByte(start + i, value);
    }

private:
    ScopedConfig config_;
    CapturedLog lines_;
    std::unique_ptr<TLog> log_;
    std::unique_ptr<TVirtBuffer> buffer_;
    std::unique_ptr<TFileTypeList> types_;
    std::unique_ptr<TStatusStack> status_;
    std::unique_ptr<TMRUFileList> recent_;
    ScriptedMessageBoxes boxes_;
    TempDir dir_;
};

} // namespace zuv::test
