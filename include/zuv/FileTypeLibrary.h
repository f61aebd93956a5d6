#pragma once
// The interface of a file-type library: one plug-in per data file format, found in the File
// directory. The program binds each entry point by name, then by "_" + name. Texts are
// zero-terminated 8-bit strings owned by the library, which the program copies at once.
#include <stddef.h>
#include <stdint.h>

#include "zuv/Export.h"
#include "zuv/Results.h"

#ifndef __cplusplus
#include <assert.h>
#endif

struct FrameworkStruct;

// Property types a library may declare.
enum {
    ZUV_PROP_BOOL = 0,
    ZUV_PROP_STRING = 1,
    ZUV_PROP_INT = 2,
    ZUV_PROP_FLOAT = 3,
    ZUV_PROP_CHOICE = 4,
};

#define ZUV_PROP_VERSION 1

// The settings group of the property values: the program keeps a value under
// FTProperty.<type name>.<PropName>, and a library reads it there through GetGlobalGroupString.
#define ZUV_PROPERTY_GROUP "FTProperty"

// One declared property. The program copies every field during the GetProperty call, so the
// record need stay valid only until the next one. Texts end at their first zero or at the end
// of their field.
typedef struct PropStruct {
    int32_t PropVersion;       // must be ZUV_PROP_VERSION
    char PropName[20];         // key under which the value is stored
    char PropCaption[50];      // first column of the property grid
    char PropDescription[250]; // shown below the grid while the property is selected
    int8_t PropType;           // ZUV_PROP_BOOL .. ZUV_PROP_CHOICE
    char PropChoices[100];     // CHOICE only: comma text, double quotes may hold commas
    char PropDefault[255];     // the default value
} PropStruct;

static_assert(offsetof(PropStruct, PropVersion) == 0, "PropVersion offset");
static_assert(offsetof(PropStruct, PropName) == 4, "PropName offset");
static_assert(offsetof(PropStruct, PropCaption) == 24, "PropCaption offset");
static_assert(offsetof(PropStruct, PropDescription) == 74, "PropDescription offset");
static_assert(offsetof(PropStruct, PropType) == 324, "PropType offset");
static_assert(offsetof(PropStruct, PropChoices) == 325, "PropChoices offset");
static_assert(offsetof(PropStruct, PropDefault) == 425, "PropDefault offset");
static_assert(sizeof(PropStruct) == 680, "PropStruct size");

// Asked through the framework structure's GetGlobalGroupString while a load runs: "TRUE" when
// the program itself keeps what the load overwrites and puts it back when LoadFile fails, so
// that the library need not keep it too. Never read from the settings file.
#define ZUV_HOST_KEEPS_GROUP "Host"
#define ZUV_HOST_KEEPS_SECTION "Load"
#define ZUV_HOST_KEEPS_KEY "KeepsBuffer"

// Entry points. The first seven are required; a library lacking one is not listed.
typedef const char* (*FileTypeGetTypeNameFn)(void);
typedef const char* (*FileTypeGetShortTypeFn)(void); // looked up, never called
// Extensions without the dot, as comma text: "hex,ihx".
typedef const char* (*FileTypeGetDefaultExtFn)(void);
typedef int32_t (*FileTypeGetFrameStructVerFn)(void);
// The structure is valid for this call only (it may be null when the version asked for is
// out of range); the library keeps its own copy. The result is ignored.
typedef int32_t (*FileTypeAcceptFrameStructFn)(const struct FrameworkStruct* framework);
// A boolean: true = success (Results.h). The file range is mapped onto the buffer range;
// bytes go through the framework structure's buffer callbacks.
typedef int32_t (*FileTypeLoadFileFn)(const char* fileName, int32_t fileStart, int32_t fileEnd,
                                      int32_t bufferStart, int32_t bufferEnd);
typedef int32_t (*FileTypeSaveFileFn)(const char* fileName, int32_t fileStart, int32_t fileEnd,
                                      int32_t bufferStart, int32_t bufferEnd);
// Optional: property enumeration, the reason of the last failure, an identification text.
typedef void (*FileTypeResetPropPtrFn)(void);
typedef const PropStruct* (*FileTypeGetPropertyFn)(void); // null after the last property
typedef const char* (*FileTypeGetErrorStringFn)(void);
typedef const char* (*FileTypeGetIDStringFn)(void);

// Prototypes for a file-type library, which defines ZUV_FILETYPE_LIBRARY before including this.
#ifdef ZUV_FILETYPE_LIBRARY
ZUV_EXPORT const char* GetTypeName(void);
ZUV_EXPORT const char* GetShortType(void);
ZUV_EXPORT const char* GetDefaultExt(void);
ZUV_EXPORT int32_t GetFrameStructVer(void);
ZUV_EXPORT int32_t AcceptFrameStruct(const struct FrameworkStruct* framework);
ZUV_EXPORT int32_t LoadFile(const char* fileName, int32_t fileStart, int32_t fileEnd,
                            int32_t bufferStart, int32_t bufferEnd);
ZUV_EXPORT int32_t SaveFile(const char* fileName, int32_t fileStart, int32_t fileEnd,
                            int32_t bufferStart, int32_t bufferEnd);
ZUV_EXPORT void ResetPropPtr(void);
ZUV_EXPORT const PropStruct* GetProperty(void);
ZUV_EXPORT const char* GetErrorString(void);
ZUV_EXPORT const char* GetIDString(void);
#endif
