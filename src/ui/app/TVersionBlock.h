#pragma once
// A program file's version block: the translation table and the string values, addressed by the
// query paths a version reader uses ("\StringFileInfo\040904e4\CompanyName"). The block of the
// program itself is generated at build time from the project version and a table of strings.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace zuv::ui {

struct TVersionBlock {
    // Each entry holds the language in its low 16 bits and the code page in its high 16 bits.
    std::vector<uint32_t> translations;
    std::map<std::string, std::string> values;
};

// The block generated into the program.
const TVersionBlock& ProgramVersionBlock();

} // namespace zuv::ui
