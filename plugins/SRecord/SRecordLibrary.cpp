// The Motorola S-record file-type library.
#include "SRecord/TSRecordFormat.h"

namespace zuv::filetype {

const TFileFormat& ThisFileFormat() {
    return SRecordFormat();
}

} // namespace zuv::filetype
