/*
 * Binds a library's two aux-menu entry points on demand, reads the menu through the bounded line
 * reader and forwards the chosen line; CallLibrary turns anything the library throws into
 * EZuvError naming the entry point.
 */
#include "framework/libraries/TAuxMenu.h"

#include <utility>

#include "framework/libraries/LibraryGuard.h"
#include "framework/libraries/PluginLists.h"

namespace zuv {

namespace {

// How many lines are read: a list that never ends is cut there.
constexpr int MaxAuxLines = 256;

} // namespace

TAuxMenu::TAuxMenu(const platform::DynamicLibrary& library, platform::EntryLookup lookup)
    : library_(library), lookup_(lookup) {}

bool TAuxMenu::Bound() {
    // Both lookups repeat while either entry is missing, so a library lacking one is looked up
    // again on every Fill.
    if (!getAuxMenu_ || !auxDispatch_) {
        library_.Bind(getAuxMenu_, "GetAuxMenu", lookup_);
        library_.Bind(auxDispatch_, "AuxDispatch", lookup_);
    }
    return getAuxMenu_ && auxDispatch_;
}

bool TAuxMenu::Fill(const std::string& source, std::vector<std::string>* menu) {
    menu->clear();
    if (!Bound())
        return false;
    const char* const* lines = CallLibrary(source, "GetAuxMenu", [&] { return getAuxMenu_(); });
    if (!lines)
        return false;
    auto read = ReadPluginLines(lines, MaxAuxLines, source, "aux menu lines");
    if (!read)
        return false;
    *menu = std::move(*read);
    return true;
}

void TAuxMenu::Dispatch(const std::string& source, int32_t line) {
    // Dispatch does not bind, so it acts only after a Fill has bound the entries; AuxDispatch's
    // answer is ignored.
    if (line >= 1 && auxDispatch_)
        CallLibrary(source, "AuxDispatch", [&] { return auxDispatch_(line); });
}

} // namespace zuv
