#pragma once
// Intel HEX files as a file-type library offers them.
#include "filetype/TFileFormat.h"

namespace zuv::filetype {

const TFileFormat& IntelHexFormat();

} // namespace zuv::filetype
