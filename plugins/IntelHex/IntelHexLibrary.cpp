// The Intel HEX file-type library.
#include "IntelHex/TIntelHexFormat.h"

namespace zuv::filetype {

const TFileFormat& ThisFileFormat() {
    return IntelHexFormat();
}

} // namespace zuv::filetype
