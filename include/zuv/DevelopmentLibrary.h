#pragma once
// The optional development library (DevelDLL/Marnel.dll), bound in debug mode only. It is told
// the programmer's id mask, the OEM name and the program's version once; its device check is
// looked up and never called. Results are ignored.
#include <stdint.h>

#define ZUV_CHECK_DEVICE_ENTRY "_CheckDevice"
#define ZUV_SET_PROGRAMMER_ENTRY "_SetProgrammer"

typedef int32_t (*DevelopmentCheckDeviceFn)(void);
typedef int32_t (*DevelopmentSetProgrammerFn)(int32_t programmerMask, const char* oemName,
                                              const char* version);
