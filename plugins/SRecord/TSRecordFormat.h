#pragma once
// Motorola S-record files as a file-type library offers them.
#include "filetype/TFileFormat.h"

namespace zuv::filetype {

const TFileFormat& SRecordFormat();

} // namespace zuv::filetype
