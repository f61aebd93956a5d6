#pragma once
// A file's extended attributes, its access control list among them: the list is the attribute
// "system.posix_acl_access", so copying the attributes copies the list.
#include <string>

namespace zuv::platform {

// Gives the open file `to` exactly the extended attributes of the file at `from`: those it has of
// its own (the default access control list of its folder) go, each of `from` is copied. False
// when one cannot be read, removed or set; `to` may then hold only some of them.
bool CopyExtendedAttributes(const std::string& from, int to);

} // namespace zuv::platform
