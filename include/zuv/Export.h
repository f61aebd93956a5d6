#pragma once
// Marks a function that a loadable library exports to the program by name.
#ifdef __cplusplus
#define ZUV_EXPORT extern "C" __attribute__((visibility("default")))
#else
#define ZUV_EXPORT __attribute__((visibility("default")))
#endif
