#include "framework/text/AnsiText.h"

#include <algorithm>

namespace zuv {

namespace {

unsigned char UpperOf(unsigned char c) {
    if (c >= 'a' && c <= 'z')
        return c - ('a' - 'A');
    // Latin-1 lower-case letters sit 0x20 above their capitals, except the division sign;
    // the sharp s (0xDF) and y with diaeresis (0xFF) have no capital in the code page.
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7)
        return c - 0x20;
    return c;
}

} // namespace

std::string AnsiUpperCase(std::string_view text) {
    std::string upper(text);
    for (char& c : upper)
        c = static_cast<char>(UpperOf(static_cast<unsigned char>(c)));
    return upper;
}

bool AnsiSameText(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return UpperOf(static_cast<unsigned char>(x)) ==
                      UpperOf(static_cast<unsigned char>(y));
           });
}

} // namespace zuv
