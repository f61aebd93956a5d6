// The entry points of a file-type library, compiled into each one around its ThisFileFormat().
#include "filetype/TFileTypePlugin.h"
#include "zuv/FileTypeLibrary.h"

namespace {

zuv::filetype::TFileTypePlugin& Plugin() {
    static zuv::filetype::TFileTypePlugin plugin(zuv::filetype::ThisFileFormat());
    return plugin;
}

} // namespace

ZUV_EXPORT const char* GetTypeName(void) {
    return Plugin().Format().TypeName();
}

ZUV_EXPORT const char* GetShortType(void) {
    return Plugin().Format().ShortType();
}

ZUV_EXPORT const char* GetDefaultExt(void) {
    return Plugin().Format().Extensions();
}

ZUV_EXPORT int32_t GetFrameStructVer(void) {
    return zuv::filetype::TFileTypePlugin::FrameworkVersion;
}

ZUV_EXPORT int32_t AcceptFrameStruct(const FrameworkStruct* framework) {
    Plugin().AcceptFramework(framework);
    return 1;
}

ZUV_EXPORT int32_t LoadFile(const char* fileName, int32_t fileStart, int32_t fileEnd,
                            int32_t bufferStart, int32_t bufferEnd) {
    return Plugin().Load(fileName, fileStart, fileEnd, bufferStart, bufferEnd) ? 1 : 0;
}

ZUV_EXPORT int32_t SaveFile(const char* fileName, int32_t fileStart, int32_t fileEnd,
                            int32_t bufferStart, int32_t bufferEnd) {
    return Plugin().Save(fileName, fileStart, fileEnd, bufferStart, bufferEnd) ? 1 : 0;
}

ZUV_EXPORT void ResetPropPtr(void) {
    Plugin().ResetProperties();
}

ZUV_EXPORT const PropStruct* GetProperty(void) {
    return Plugin().NextProperty();
}

ZUV_EXPORT const char* GetErrorString(void) {
    return Plugin().ErrorText();
}

ZUV_EXPORT const char* GetIDString(void) {
    return Plugin().Format().IdString();
}
