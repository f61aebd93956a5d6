#include "framework/libraries/FrameworkCallbacks.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>

#include "framework/buffer/TDevGeometry.h"
#include "framework/buffer/TVirtBuffer.h"
#include "framework/devices/ActiveDevice.h"
#include "framework/globals/Globals.h"
#include "framework/libraries/LibraryGuard.h"
#include "framework/libraries/TLibraryLogTap.h"
#include "framework/log/TLog.h"
#include "framework/log/TStatusStack.h"
#include "framework/settings/TZUVConfig.h"
#include "zuv/FileTypeLibrary.h"
#include "zuv/RecordField.h"
#include "zuv/Results.h"

// A library calls back at any time, also while the program has no store, log, buffer or status
// stack (before start-up made them, after shut-down freed them, in tests): each callback then
// does nothing and gives its empty result, so every one tests the object it needs.
namespace zuv {
namespace {

constexpr size_t MaxStringChars = 254;
constexpr int BytesInDeviceWord = 8;

// The texts handed out by get_global_string and get_globalgroup_string. Only the first 254
// bytes are ever written, so each stays terminated.
char globalStringBuffer[MaxStringChars + 1];
char globalGroupStringBuffer[MaxStringChars + 1];

// A library may pass null for a text; it counts as empty. What has no end within the bound is
// no text: the callback is refused, and its guard logs why.
std::string Text(const char* text) {
    if (std::optional<std::string> bounded = LibraryText(text))
        return *std::move(bounded);
    throw EZuvError("a text without its end within " + std::to_string(MaxLibraryTextBytes) +
                    " bytes");
}
bool Filled(const char* text) {
    return !Text(text).empty();
}

bool IsValidConfigKey(const char* section, const char* key) {
    return Filled(section) && Filled(key) && ZUVConfig;
}

bool IsValidConfigKey3(const char* group, const char* section, const char* key) {
    return Filled(group) && IsValidConfigKey(section, key);
}

// The one group setting the program answers itself, from the load under way.
bool IsHostKeepsKey(const char* group, const char* section, const char* key) {
    return Text(group) == ZUV_HOST_KEEPS_GROUP && Text(section) == ZUV_HOST_KEEPS_SECTION &&
           Text(key) == ZUV_HOST_KEEPS_KEY;
}

// Copies at most 254 characters and clears the rest of those 254 bytes.
const char* CopyToBuffer(char* buffer, const std::string& value) {
    const size_t length = std::min(value.size(), MaxStringChars);
    std::memcpy(buffer, value.data(), length);
    std::memset(buffer + length, 0, MaxStringChars - length);
    return buffer;
}

// Keeps the buffer's checksum notification quiet while a device word is written.
class SuppressedNotification {
public:
    explicit SuppressedNotification(TVirtBuffer& buffer)
        : buffer_(buffer), saved_(buffer.NotificationSuppressed()) {
        buffer_.SetNotificationSuppressed(true);
    }
    ~SuppressedNotification() { buffer_.SetNotificationSuppressed(saved_); }
    SuppressedNotification(const SuppressedNotification&) = delete;
    SuppressedNotification& operator=(const SuppressedNotification&) = delete;

private:
    TVirtBuffer& buffer_;
    bool saved_;
};

// The buffer bytes a writing callback is at, for its report.
struct TWriteSpan {
    uint32_t address = 0;
    uint32_t count = 0;
};

// The report of a callback that writes the buffer: the failure is logged, and while a load runs
// its bytes count as lost, so that the load fails instead of reporting a file it did not take.
auto WriteLostAs(const char* where, const TWriteSpan& span) {
    return [where, &span](const std::string& reason) {
        if (VirtBuffer)
            VirtBuffer->LoseWrites(span.address, span.count, reason);
        LogGuardFailure(where, reason);
    };
}

} // namespace
} // namespace zuv

using namespace zuv;

extern "C" {

void log_message(const char* text, int32_t level) {
    Guarded(LoggedAs("log_message"), [&] {
        const std::string line = Text(text);
        const auto signedLevel = static_cast<int8_t>(static_cast<uint8_t>(level));
        TLibraryLogTap::Take(line, signedLevel);
        AddLogLine(line, signedLevel);
    });
}

// The word's bytes go to the buffer low byte first; past the eighth byte they are 0.
void put_device_word(int32_t deviceAddress, uint64_t value) {
    TWriteSpan span;
    Guarded(WriteLostAs("put_device_word", span), [&] {
        const TDevGeometry* geometry = ActiveGeometry();
        if (!geometry || !VirtBuffer)
            return;
        const uint32_t address = geometry->DeviceToBuffer(deviceAddress);
        const int32_t bytes = geometry->BytesPerWord();
        span = {address, static_cast<uint32_t>(bytes)};
        // All of the word or none of it: one that would cross the buffer's limit is refused
        // before its first byte is written.
        if (uint64_t{address} + static_cast<uint64_t>(bytes) > TVirtBuffer::MaxSize)
            throw EZuvError("Unable to reallocate buffer.");
        const SuppressedNotification quiet(*VirtBuffer);
        for (int32_t i = 0; i < bytes; ++i) {
            VirtBuffer->WriteByte(address + i, static_cast<uint8_t>(value));
            value >>= 8;
        }
    });
}

// Of a word wider than 64 bits only its low eight bytes are read.
uint64_t get_device_word(int32_t deviceAddress) {
    return Guarded(LoggedAs("get_device_word"), uint64_t{0}, [&] {
        const TDevGeometry* geometry = ActiveGeometry();
        if (!geometry || !VirtBuffer)
            return uint64_t{0};
        const uint32_t address = geometry->DeviceToBuffer(deviceAddress);
        const int32_t bytes = std::min(geometry->BytesPerWord(), BytesInDeviceWord);
        uint64_t value = 0;
        for (int32_t i = 0; i < bytes; ++i)
            value |= uint64_t{VirtBuffer->ReadByte(address + i)} << (8 * i);
        return value;
    });
}

// Called for every byte a file loads: the common write, which cannot fail, goes without the
// guard's frame.
void put_buffer_byte(int32_t bufferAddress, int32_t value) {
    const auto address = static_cast<uint32_t>(bufferAddress);
    if (TVirtBuffer* buffer = VirtBuffer;
        buffer && buffer->TryWriteByte(address, static_cast<uint8_t>(value)))
        return;
    const TWriteSpan span{address, 1};
    Guarded(WriteLostAs("put_buffer_byte", span), [&] {
        if (VirtBuffer)
            VirtBuffer->WriteByte(address, static_cast<uint8_t>(value));
    });
}

namespace {

// Apart, so that the common read in get_buffer_byte needs no frame.
[[gnu::noinline]] uint8_t GuardedBufferByte(int32_t bufferAddress) {
    return Guarded(LoggedAs("get_buffer_byte"), uint8_t{0}, [&] {
        return VirtBuffer ? VirtBuffer->ReadByte(static_cast<uint32_t>(bufferAddress)) : 0;
    });
}

} // namespace

// Called for every byte a file saves: a byte inside the block goes without the guard.
uint8_t get_buffer_byte(int32_t bufferAddress) {
    if (const TVirtBuffer* buffer = VirtBuffer;
        buffer && static_cast<uint32_t>(bufferAddress) < buffer->Size())
        return buffer->Data()[static_cast<uint32_t>(bufferAddress)];
    return GuardedBufferByte(bufferAddress);
}

void push_status(const char* text, const void* callerId) {
    Guarded(LoggedAs("push_status"), [&] {
        if (StatusStack)
            StatusStack->Push(Text(text), callerId);
    });
}

void pop_status(const void* callerId) {
    Guarded(LoggedAs("pop_status"), [&] {
        if (StatusStack)
            StatusStack->Pop(callerId);
    });
}

void set_splits(int32_t sets, int32_t splits) {
    Guarded(LoggedAs("set_splits"), [&] {
        if (TDevGeometry* geometry = ActiveGeometry()) {
            // Counts outside 1..8 stand for 1, as the geometry stores them.
            const auto count = [](int32_t n) {
                return n >= 1 && n <= TDevGeometry::MaxSets ? n : 1;
            };
            if (const std::string refusal = geometry->SpanRefusal(count(splits), count(sets));
                !refusal.empty())
                throw EZuvError(refusal);
            geometry->SetSets(sets);
            geometry->SetSplits(splits);
        }
    });
}

void put_global_string(const char* section, const char* key, const char* value) {
    Guarded(LoggedAs("put_global_string"), [&] {
        if (IsValidConfigKey(section, key) && Filled(value))
            ZUVConfig->WriteString(section, key, value);
    });
}

const char* get_global_string(const char* section, const char* key) {
    return Guarded(LoggedAs("get_global_string"), nullptr, [&]() -> const char* {
        if (!IsValidConfigKey(section, key))
            return nullptr;
        const std::string value = ZUVConfig->ReadString(section, key);
        return value.empty() ? nullptr : CopyToBuffer(globalStringBuffer, value);
    });
}

void put_global_boolean(const char* section, const char* key, int32_t value) {
    Guarded(LoggedAs("put_global_boolean"), [&] {
        if (IsValidConfigKey(section, key))
            ZUVConfig->WriteBool(section, key, IsTrue(value));
    });
}

int32_t get_global_boolean(const char* section, const char* key) {
    return Guarded(LoggedAs("get_global_boolean"), ZUV_FALSE, [&] {
        return BoolResult(IsValidConfigKey(section, key) && ZUVConfig->ReadBool(section, key));
    });
}

void put_global_integer(const char* section, const char* key, int32_t value) {
    Guarded(LoggedAs("put_global_integer"), [&] {
        if (IsValidConfigKey(section, key))
            ZUVConfig->WriteInt(section, key, value);
    });
}

int32_t get_global_integer(const char* section, const char* key) {
    return Guarded(LoggedAs("get_global_integer"), 0, [&] {
        return IsValidConfigKey(section, key) ? ZUVConfig->ReadInt(section, key) : 0;
    });
}

void put_global_double(const char* section, const char* key, double value) {
    Guarded(LoggedAs("put_global_double"), [&] {
        if (IsValidConfigKey(section, key))
            ZUVConfig->WriteFloat(section, key, value);
    });
}

double get_global_double(const char* section, const char* key) {
    return Guarded(LoggedAs("get_global_double"), 0.0, [&] {
        return IsValidConfigKey(section, key) ? ZUVConfig->ReadFloat(section, key) : 0.0;
    });
}

void put_globalgroup_string(const char* group, const char* section, const char* key,
                            const char* value) {
    Guarded(LoggedAs("put_globalgroup_string"), [&] {
        if (IsValidConfigKey3(group, section, key) && Filled(value))
            ZUVConfig->WriteGroupString(group, section, key, value);
    });
}

const char* get_globalgroup_string(const char* group, const char* section, const char* key) {
    return Guarded(
        LoggedAs("get_globalgroup_string"), globalGroupStringBuffer, [&]() -> const char* {
            std::memset(globalGroupStringBuffer, 0, MaxStringChars);
            if (IsHostKeepsKey(group, section, key))
                return CopyToBuffer(globalGroupStringBuffer,
                                    VirtBuffer && VirtBuffer->Journaled() ? "TRUE" : "FALSE");
            if (IsValidConfigKey3(group, section, key))
                CopyToBuffer(globalGroupStringBuffer,
                             ZUVConfig->ReadGroupString(group, section, key));
            return globalGroupStringBuffer;
        });
}

void put_globalgroup_boolean(const char* group, const char* section, const char* key,
                             int32_t value) {
    Guarded(LoggedAs("put_globalgroup_boolean"), [&] {
        if (IsValidConfigKey3(group, section, key))
            ZUVConfig->WriteGroupBool(group, section, key, IsTrue(value));
    });
}

int32_t get_globalgroup_boolean(const char* group, const char* section, const char* key) {
    return Guarded(LoggedAs("get_globalgroup_boolean"), ZUV_FALSE, [&] {
        return BoolResult(IsValidConfigKey3(group, section, key) &&
                          ZUVConfig->ReadGroupBool(group, section, key));
    });
}

void put_globalgroup_integer(const char* group, const char* section, const char* key,
                             int32_t value) {
    Guarded(LoggedAs("put_globalgroup_integer"), [&] {
        if (IsValidConfigKey3(group, section, key))
            ZUVConfig->WriteGroupInt(group, section, key, value);
    });
}

int32_t get_globalgroup_integer(const char* group, const char* section, const char* key) {
    return Guarded(LoggedAs("get_globalgroup_integer"), 0, [&] {
        return IsValidConfigKey3(group, section, key) ? ZUVConfig->ReadGroupInt(group, section, key)
                                                      : 0;
    });
}

void put_globalgroup_double(const char* group, const char* section, const char* key, double value) {
    Guarded(LoggedAs("put_globalgroup_double"), [&] {
        if (IsValidConfigKey3(group, section, key))
            ZUVConfig->WriteGroupFloat(group, section, key, value);
    });
}

double get_globalgroup_double(const char* group, const char* section, const char* key) {
    return Guarded(LoggedAs("get_globalgroup_double"), 0.0, [&] {
        return IsValidConfigKey3(group, section, key)
                   ? ZUVConfig->ReadGroupFloat(group, section, key)
                   : 0.0;
    });
}

int32_t reserved_stub(void) {
    return 0;
}

void reserved_noop(void) {}

} // extern "C"
