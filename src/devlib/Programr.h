#pragma once
// The programmer driver as the device library drives it: the library loads the driver file
// that the main program already loaded, so both talk to the same programmer. Every driver
// call goes through a wrapper that tolerates a missing entry point.
#include <cstdint>
#include <string>

#include "zuv/ProgrammerDriver.h"

namespace zuv::devlib {

int32_t ProgInitDevice(const char* alias, uint8_t flag, int32_t* unused);
int32_t ProgReadDevice(int32_t mode, int32_t start, int32_t end, uint8_t* data);
int32_t ProgEraseDevice(int32_t mode, int32_t start, int32_t end, uint8_t* data);
int32_t ProgProgramDevice(int32_t mode, int32_t start, int32_t end, uint8_t* data);
int32_t ProgVerifyDevice(int32_t mode, int32_t start, int32_t end, uint8_t* data);
int32_t ProgBlankCheck(int32_t mode, int32_t start, int32_t end, uint8_t* data);
int32_t ProgChecksumDevice(int32_t mode, int32_t start, int32_t end, int32_t* sum, uint8_t flag);
int32_t ProgGetResult(ProgrammerResult* result);
void ProgSetStatusMode(int32_t mode);
void ProgSetBufferMode(int32_t wordBits, int32_t mode);
int32_t ProgGetDeviceID(DeviceIDRecord* id);

// A failure of the library's own checks, reported by the next ProgErrorText in place of the
// driver's text.
void SetPendingError(const std::string& text);
// The pending text (once), else the driver's get_error, else empty.
std::string ProgErrorText();
void ProgUnload();

} // namespace zuv::devlib
