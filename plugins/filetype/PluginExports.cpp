// The entry points of a file-type library, compiled into each one around its ThisFileFormat().
#include "filetype/TFileTypePlugin.h"
#include "zuv/FileTypeLibrary.h"
#include "zuv/Guard.h"
#include "zuv/Results.h"

namespace {

using zuv::Guarded;

// One plugin per library, built on first use around ThisFileFormat(); every export reaches it
// through here, so the plugin and its format live until the library unloads.
zuv::filetype::TFileTypePlugin& Plugin() {
    static zuv::filetype::TFileTypePlugin plugin(zuv::filetype::ThisFileFormat());
    return plugin;
}

} // namespace

ZUV_EXPORT const char* GetTypeName(void) {
    return Guarded(nullptr, [] { return Plugin().Format().TypeName(); });
}

ZUV_EXPORT const char* GetShortType(void) {
    return Guarded(nullptr, [] { return Plugin().Format().ShortType(); });
}

ZUV_EXPORT const char* GetDefaultExt(void) {
    return Guarded(nullptr, [] { return Plugin().Format().Extensions(); });
}

// Returns a constant and touches no plugin state, so it needs no Guarded wrapper.
ZUV_EXPORT int32_t GetFrameStructVer(void) {
    return zuv::filetype::TFileTypePlugin::FrameworkVersion;
}

// ZUV_FALSE is Guarded's fallback when AcceptFramework throws; otherwise the lambda always yields
// ZUV_TRUE.
ZUV_EXPORT int32_t AcceptFrameStruct(const FrameworkStruct* framework) {
    return Guarded(ZUV_FALSE, [&] {
        Plugin().AcceptFramework(framework);
        return ZUV_TRUE;
    });
}

// The file and buffer ranges go to Load unchanged, and BoolResult turns its boolean into the
// library's true or false code.
ZUV_EXPORT int32_t LoadFile(const char* fileName, int32_t fileStart, int32_t fileEnd,
                            int32_t bufferStart, int32_t bufferEnd) {
    return Guarded(ZUV_FALSE, [&] {
        return zuv::BoolResult(Plugin().Load(fileName, fileStart, fileEnd, bufferStart, bufferEnd));
    });
}

ZUV_EXPORT int32_t SaveFile(const char* fileName, int32_t fileStart, int32_t fileEnd,
                            int32_t bufferStart, int32_t bufferEnd) {
    return Guarded(ZUV_FALSE, [&] {
        return zuv::BoolResult(Plugin().Save(fileName, fileStart, fileEnd, bufferStart, bufferEnd));
    });
}

// ResetProperties runs under Guarded, and this export returns nothing, so a failure here is not
// reported.
ZUV_EXPORT void ResetPropPtr(void) {
    Guarded([] { Plugin().ResetProperties(); });
}

// Whatever NextProperty returns is handed on as it is, and null is also the fallback if it throws.
ZUV_EXPORT const PropStruct* GetProperty(void) {
    return Guarded(nullptr, [] { return Plugin().NextProperty(); });
}

// Gives the plugin's error text, or null if fetching it throws.
ZUV_EXPORT const char* GetErrorString(void) {
    return Guarded(nullptr, [] { return Plugin().ErrorText(); });
}

ZUV_EXPORT const char* GetIDString(void) {
    return Guarded(nullptr, [] { return Plugin().Format().IdString(); });
}
