/*
 * Wraps dlopen, dlsym and dlclose behind the Windows-named calls and records each failure's reason
 * with SetLastError, so callers read it through GetLastError or SystemErrorText. A DynamicLibrary
 * owns one handle: Release hands it over without closing it, Reset closes it through FreeLibrary,
 * and move assignment uses both. Resources are found by calling an entry point that the library
 * itself exports.
 */
#include "platform/DynamicLibrary.h"

#include <dlfcn.h>

#include "platform/LastError.h"
#include "zuv/Resource.h"

namespace zuv::platform {

LibraryHandle LoadLibrary(const std::string& path) {
    // dlopen searches the system paths for a bare name; a library file is always meant here.
    const std::string file = path.find('/') == std::string::npos ? "./" + path : path;
    // Clearing dlerror first makes the text read after a failure belong to this dlopen, not to an
    // earlier call.
    dlerror();
    LibraryHandle handle = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* why = dlerror();
        SetLastError(ErrorModuleNotFound, why ? why : "");
    }
    return handle;
}

void* GetProcAddress(LibraryHandle library, const char* name) {
    if (!library || !name) {
        SetLastError(ErrorProcNotFound);
        return nullptr;
    }
    dlerror();
    void* symbol = dlsym(library, name);
    if (!symbol) {
        const char* why = dlerror();
        SetLastError(ErrorProcNotFound, why ? why : "");
    }
    return symbol;
}

void* GetProcAddressOrUnderscore(LibraryHandle library, const std::string& name) {
    if (void* symbol = GetProcAddress(library, name.c_str()))
        return symbol;
    // Tried only when the plain name is missing: for "Open" it looks up "Open", then "_Open".
    return GetProcAddress(library, ("_" + name).c_str());
}

bool FreeLibrary(LibraryHandle library) {
    return library && dlclose(library) == 0;
}

std::optional<std::span<const uint8_t>> FindResource(LibraryHandle library, const char* type,
                                                     const char* name) {
    auto find =
        reinterpret_cast<LibraryFindResourceFn>(GetProcAddress(library, ZUV_RESOURCE_ENTRY));
    const uint8_t* data = nullptr;
    uint32_t size = 0;
    // A missing entry point, a ZUV_FALSE answer or a null pointer all give nothing; a found
    // resource of size 0 gives an empty span.
    if (!find || find(type, name, &data, &size) == ZUV_FALSE || !data)
        return std::nullopt;
    return std::span<const uint8_t>(data, size);
}

DynamicLibrary& DynamicLibrary::operator=(DynamicLibrary&& other) noexcept {
    if (this != &other) {
        Reset();
        // Reset comes first so the handle held until now is freed; the self check keeps a
        // self-move from freeing its own handle.
        handle_ = other.Release();
    }
    return *this;
}

LibraryHandle DynamicLibrary::Release() {
    LibraryHandle handle = handle_;
    handle_ = nullptr;
    return handle;
}

void DynamicLibrary::Reset() {
    if (handle_)
        FreeLibrary(Release());
}

} // namespace zuv::platform
