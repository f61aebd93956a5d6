#pragma once
// Letter case of 8-bit texts as the Windows "ANSI" code page (Latin-1) folds it, independent
// of the process locale: settings names and library file names are compared this way.
#include <string>
#include <string_view>

namespace zuv {

std::string AnsiUpperCase(std::string_view text);
bool AnsiSameText(std::string_view a, std::string_view b);

} // namespace zuv
