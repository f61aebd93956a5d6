#pragma once
// Raw binary files: the file's bytes themselves, file addresses being byte offsets.
#include "filetype/TFileFormat.h"

namespace zuv::filetype {

const TFileFormat& BinaryFormat();

} // namespace zuv::filetype
