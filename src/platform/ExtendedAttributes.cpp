/*
 * Makes an open file's extended attributes match those of a file at a path. Both names and values
 * are read through ReadSized, which asks for the size and then reads, asking again when the data
 * grew in between. CopyExtendedAttributes first removes attributes the target has and the source
 * lacks, then copies each source value, and stops at the first failure.
 */
#include "platform/ExtendedAttributes.h"

#include <algorithm>
#include <cerrno>
#include <functional>
#include <optional>
#include <sys/types.h>
#include <sys/xattr.h>
#include <vector>

namespace zuv::platform {

namespace {

// A list or value may change between asking its size and reading it.
constexpr int MaxReadAttempts = 8;

// What a listing or reading call gives: its size when asked with no room, else its bytes.
using AttributeRead = std::function<ssize_t(char* into, size_t room)>;

std::optional<std::string> ReadSized(const AttributeRead& read) {
    for (int attempt = 0; attempt < MaxReadAttempts; ++attempt) {
        const ssize_t size = read(nullptr, 0);
        if (size < 0)
            return std::nullopt;
        std::string bytes(static_cast<size_t>(size), '\0');
        const ssize_t got = read(bytes.data(), bytes.size());
        if (got >= 0) {
            bytes.resize(static_cast<size_t>(got));
            return bytes;
        }
        // ERANGE means the list or value grew after its size was asked, so the loop asks again, up
        // to MaxReadAttempts times; any other error ends the read at once.
        if (errno != ERANGE)
            return std::nullopt;
    }
    return std::nullopt;
}

// The attribute names of a listing; none where the file system keeps no attributes.
std::optional<std::vector<std::string>> Names(const AttributeRead& list) {
    const std::optional<std::string> listing = ReadSized(list);
    if (!listing)
        return errno == ENOTSUP ? std::optional(std::vector<std::string>{}) : std::nullopt;
    std::vector<std::string> names;
    for (size_t start = 0; start < listing->size();) {
        // The listing is a run of names, each ending in NUL. An unterminated last name makes find
        // return npos, which min clips to the end. Example: "a\0bc\0" gives "a" and "bc".
        const size_t end = std::min(listing->find('\0', start), listing->size());
        names.push_back(listing->substr(start, end - start));
        start = end + 1;
    }
    return names;
}

bool Holds(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

} // namespace

bool CopyExtendedAttributes(const std::string& from, int to) {
    const auto theirs =
        Names([&](char* into, size_t room) { return ::listxattr(from.c_str(), into, room); });
    const auto mine = Names([&](char* into, size_t room) { return ::flistxattr(to, into, room); });
    if (!theirs || !mine)
        return false;
    for (const std::string& name : *mine) {
        // ENODATA means the attribute is already gone, which is the result wanted here.
        if (!Holds(*theirs, name) && ::fremovexattr(to, name.c_str()) != 0 && errno != ENODATA)
            return false;
    }
    for (const std::string& name : *theirs) {
        const std::optional<std::string> value = ReadSized([&](char* into, size_t room) {
            return ::getxattr(from.c_str(), name.c_str(), into, room);
        });
        // Flags 0 let fsetxattr either create the attribute or replace the value the target
        // already has.
        if (!value || ::fsetxattr(to, name.c_str(), value->data(), value->size(), 0) != 0)
            return false;
    }
    return true;
}

} // namespace zuv::platform
