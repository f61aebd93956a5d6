#pragma once
// Loads a file-type library from the home directory's File folder and hands it a framework
// structure whose buffer and settings callbacks work on plain test data.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/DynamicLibrary.h"
#include "zuv/FileTypeLibrary.h"
#include "zuv/FrameworkStruct.h"

namespace zuv::test {

// What the callbacks act on; one set per process, as in the program.
struct FileTypeWorld {
    std::vector<uint8_t> buffer;
    std::map<std::string, std::string> settings; // "group.section.key" -> value
    std::vector<std::string> log;
    std::string lastSetting;

    static FileTypeWorld& Get() {
        static FileTypeWorld world;
        return world;
    }
    void Reset(std::size_t bufferSize = 0x10000, uint8_t fill = 0xEE) {
        buffer.assign(bufferSize, fill);
        settings.clear();
        log.clear();
    }
};

extern "C" inline void HarnessPutByte(int32_t address, int32_t value) {
    auto& buffer = FileTypeWorld::Get().buffer;
    const auto at = static_cast<uint32_t>(address);
    if (at >= buffer.size())
        buffer.resize(at + 1, 0);
    buffer[at] = static_cast<uint8_t>(value);
}

extern "C" inline uint8_t HarnessGetByte(int32_t address) {
    auto& buffer = FileTypeWorld::Get().buffer;
    const auto at = static_cast<uint32_t>(address);
    return at < buffer.size() ? buffer[at] : 0;
}

extern "C" inline const char* HarnessGetSetting(const char* group, const char* section,
                                                const char* key) {
    FileTypeWorld& world = FileTypeWorld::Get();
    const auto found = world.settings.find(std::string(group) + "." + section + "." + key);
    world.lastSetting = found == world.settings.end() ? "" : found->second;
    return world.lastSetting.c_str();
}

extern "C" inline void HarnessLog(const char* text, int32_t level) {
    FileTypeWorld::Get().log.push_back(std::to_string(level) + " " + text);
}

inline FrameworkStruct HarnessFramework() {
    FrameworkStruct framework{};
    framework.version = 6;
    framework.size = FrameworkSize(6);
    auto slot = [&](int number, auto fn) {
        framework.slot[number] = reinterpret_cast<FrameworkSlotFn>(fn);
    };
    slot(fwslot::v6::LogMessage, &HarnessLog);
    slot(fwslot::v6::PutBufferByte, &HarnessPutByte);
    slot(fwslot::v6::GetBufferByte, &HarnessGetByte);
    slot(fwslot::v6::GetGlobalGroupString, &HarnessGetSetting);
    return framework;
}

// One library with its entry points bound, the harness structure accepted.
class FileTypeLibrary {
public:
    explicit FileTypeLibrary(const std::string& name)
        : library_(std::string(ZUV_HOME_DIR) + "File/" + name + ".dll") {
        if (!library_.IsLoaded())
            throw std::runtime_error("cannot load " + name);
        Accept();
    }

    template <class Fn> Fn Entry(const char* name) const {
        const auto fn = library_.Function<Fn>(name);
        if (!fn)
            throw std::runtime_error(std::string("missing entry point ") + name);
        return fn;
    }

    void Accept() const {
        const FrameworkStruct framework = HarnessFramework();
        Entry<ZuvAcceptFrameStructFn>("AcceptFrameStruct")(&framework);
    }
    bool Load(const std::string& file, uint32_t fileStart, uint32_t fileEnd, uint32_t bufferStart,
              uint32_t bufferEnd) const {
        return Entry<ZuvLoadFileFn>("LoadFile")(
                   file.c_str(), static_cast<int32_t>(fileStart), static_cast<int32_t>(fileEnd),
                   static_cast<int32_t>(bufferStart), static_cast<int32_t>(bufferEnd)) &
               0xFF;
    }
    bool Save(const std::string& file, uint32_t fileStart, uint32_t fileEnd, uint32_t bufferStart,
              uint32_t bufferEnd) const {
        return Entry<ZuvSaveFileFn>("SaveFile")(
                   file.c_str(), static_cast<int32_t>(fileStart), static_cast<int32_t>(fileEnd),
                   static_cast<int32_t>(bufferStart), static_cast<int32_t>(bufferEnd)) &
               0xFF;
    }
    std::string Error() const { return Entry<ZuvGetErrorStringFn>("GetErrorString")(); }

private:
    platform::DynamicLibrary library_;
};

} // namespace zuv::test
