#pragma once
// The optional properties library (DevelDLL/Sindrel.dll): told of every settings read and
// write by group (null for two-part names), section and key. Its result is ignored.
#include <stdint.h>

#define ZUV_CHECK_PROPERTY_ENTRY "_CheckProperty"

typedef int32_t (*PropertiesCheckPropertyFn)(const char* group, const char* section,
                                             const char* key);
