#pragma once
// Resources carried inside a loadable library ("NOTES", "THUMB100", glyph bitmaps).
// A library that has any exports zuv_find_resource; names compare case-insensitively.
#include <stdint.h>

#include "zuv/Export.h"
#include "zuv/Results.h"

#define ZUV_RESOURCE_ENTRY "zuv_find_resource"

// Returns ZUV_TRUE and points *data at *size bytes owned by the library when the resource
// exists, else ZUV_FALSE.
typedef int32_t (*LibraryFindResourceFn)(const char* type, const char* name, const uint8_t** data,
                                         uint32_t* size);

ZUV_EXPORT int32_t zuv_find_resource(const char* type, const char* name, const uint8_t** data,
                                     uint32_t* size);
