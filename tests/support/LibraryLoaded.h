#pragma once
// Whether a library file is in the process's memory, without loading it or holding it there.
#include <dlfcn.h>

#include <string>

namespace zuv::test {

inline bool IsLoaded(const std::string& path) {
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD);
    if (handle)
        dlclose(handle);
    return handle != nullptr;
}

} // namespace zuv::test
