#pragma once
// Lists of "key=value" lines, as the configuration store hands out a subsection. Keys compare
// without regard to letter case; the first line of a key is the one that counts.
#include <string>
#include <vector>

namespace zuv {

// The value of the first line of that key; empty when there is none.
std::string ValueOf(const std::vector<std::string>& lines, const std::string& key);
// Replaces the first line of that key, or appends one; an empty value keeps its line.
void SetValue(std::vector<std::string>& lines, const std::string& key, const std::string& value);

} // namespace zuv
