#pragma once
// The comma text of string lists: items separated by commas or blanks, an item in double
// quotes may hold either, and two double quotes inside it stand for one.
#include <string>
#include <vector>

namespace zuv {

std::vector<std::string> SplitCommaText(const std::string& text);
// Quotes the items that would not split back as they are.
std::string JoinCommaText(const std::vector<std::string>& items);

} // namespace zuv
