/*
 * Loads the development library at most once per run. A file that loads but lacks either required
 * entry point is refused for the rest of the run. A kept library is told the program facts when
 * they are given.
 */
#include "ui/devselect/TDevelopmentDLL.h"

#include "framework/libraries/LibraryGuard.h"
#include "platform/LastError.h"
#include "platform/MessageBox.h"
#include "platform/Paths.h"

namespace zuv::ui {

void TDevelopmentDLL::Load(const std::string& path, const TProgramFacts* facts) {
    if (library_.IsLoaded() || refused_ || !platform::FileExists(path))
        return;
    // Loaded into a local first, so library_ stays unloaded unless both entry points are found.
    platform::DynamicLibrary library(path);
    if (!library.IsLoaded()) {
        platform::ShowMessageBox("Unable to load library " + path + ".\n" +
                                     "The file exists, but could not be loaded.\n" +
                                     "The error was: '" + platform::SystemErrorText() + "'",
                                 "Error loading Development DLL", platform::MsgButtons::Ok,
                                 platform::MsgIcon::Warning);
        return;
    }
    // The device check is only required to be there; nothing calls it.
    const auto checkDevice = library.Function<DevelopmentCheckDeviceFn>(ZUV_CHECK_DEVICE_ENTRY);
    const auto setProgrammer =
        library.Function<DevelopmentSetProgrammerFn>(ZUV_SET_PROGRAMMER_ENTRY);
    if (!checkDevice || !setProgrammer) {
        refused_ = true;
        return;
    }
    library_ = std::move(library);
    // With no facts the library is kept untold, and no later Load can tell it, since those calls
    // return at the IsLoaded check.
    if (facts) {
        Guarded(LoggedAs(ZUV_SET_PROGRAMMER_ENTRY), [&] {
            setProgrammer(facts->ProgrammerMask, facts->OEMName.c_str(), facts->Version.c_str());
        });
    }
}

} // namespace zuv::ui
