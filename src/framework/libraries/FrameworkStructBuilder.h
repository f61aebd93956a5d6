#pragma once
// Builds the framework structure a library asks for. The library copies what it needs during
// its setup call; the caller deletes the structure as soon as that call returns.
#include <cstdint>
#include <memory>

#include "zuv/FrameworkStruct.h"

namespace zuv {

using FrameworkStructPtr = std::unique_ptr<FrameworkStruct>;

// Versions 1 to 6 as asked; 7 to 64 get version 6 with two warning lines in the log; any other
// version is taken for a corrupted request and gives none.
FrameworkStructPtr BuildFrameworkStruct(int32_t version);

} // namespace zuv
