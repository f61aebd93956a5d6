// The raw binary file-type library.
#include "Binary/TBinaryFormat.h"

namespace zuv::filetype {

const TFileFormat& ThisFileFormat() {
    return BinaryFormat();
}

} // namespace zuv::filetype
