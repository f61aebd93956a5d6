#pragma once
// Loading of the program's plug-in libraries (ELF shared objects named *.dll), standing in for
// LoadLibraryA, GetProcAddress and FreeLibrary. Loading one path twice gives the same module.
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace zuv::platform {

using LibraryHandle = void*;

// Null on failure, with the reason in GetLastError / SystemErrorText.
LibraryHandle LoadLibrary(const std::string& path);
void* GetProcAddress(LibraryHandle library, const char* name);
// The name as given, then "_" + name: the lookup rule of device and file-type libraries.
void* GetProcAddressOrUnderscore(LibraryHandle library, const std::string& name);
bool FreeLibrary(LibraryHandle library);

// Bytes of a resource inside a library; the library keeps owning them.
std::optional<std::span<const uint8_t>> FindResource(LibraryHandle library, const char* type,
                                                     const char* name);

// How an entry point is looked up: by its name alone (programmer drivers), or also as "_" + name
// (device and file-type libraries).
enum class EntryLookup { Exact, OrUnderscore };

// Owns one reference to a loaded library and frees it on destruction.
class DynamicLibrary {
public:
    DynamicLibrary() = default;
    explicit DynamicLibrary(const std::string& path) : handle_(LoadLibrary(path)) {}
    ~DynamicLibrary() { Reset(); }
    DynamicLibrary(DynamicLibrary&& other) noexcept : handle_(other.Release()) {}
    DynamicLibrary& operator=(DynamicLibrary&& other) noexcept;
    DynamicLibrary(const DynamicLibrary&) = delete;
    DynamicLibrary& operator=(const DynamicLibrary&) = delete;

    bool IsLoaded() const { return handle_ != nullptr; }
    LibraryHandle Handle() const { return handle_; }
    LibraryHandle Release();
    void Reset();

    template <class Fn> Fn Function(const char* name) const {
        return reinterpret_cast<Fn>(GetProcAddress(handle_, name));
    }
    template <class Fn> Fn FunctionOrUnderscore(const std::string& name) const {
        return reinterpret_cast<Fn>(GetProcAddressOrUnderscore(handle_, name));
    }
    // The binder of every host's entry table: the slot gets the entry point, or null.
    template <class Fn> void Bind(Fn& slot, const char* name, EntryLookup lookup) const {
        slot = lookup == EntryLookup::OrUnderscore ? FunctionOrUnderscore<Fn>(name)
                                                   : Function<Fn>(name);
    }
    std::optional<std::span<const uint8_t>> Resource(const char* type, const char* name) const {
        return FindResource(handle_, type, name);
    }

private:
    LibraryHandle handle_ = nullptr;
};

} // namespace zuv::platform
