/*
 * Turns the platform's list of interrupted saves into one log warning per save and a single
 * warning box listing each file with the place its old content was kept. With no saves nothing is
 * logged or shown. The opening and closing text use singular wording for one save and plural
 * wording otherwise.
 */
#include "framework/globals/InterruptedSaves.h"

#include <string>
#include <vector>

#include "framework/log/TLog.h"
#include "platform/MessageBox.h"
#include "platform/SaveNotes.h"
#include "zuv/LogLevels.h"

namespace zuv {

void ReportInterruptedSaves() {
    const std::vector<platform::InterruptedSave> saves = platform::CollectInterruptedSaves();
    if (saves.empty())
        return;
    const bool one = saves.size() == 1;
    std::string text = one ? "A save did not end, so the file below may be incomplete. Its old "
                             "content is kept:\n"
                           : "Saves did not end, so the files below may be incomplete. The old "
                             "content of each is kept:\n";
    // Each save gets its own log line, so every file is recorded even after the box is dismissed.
    for (const platform::InterruptedSave& save : saves) {
        AddLogLine("A save of " + save.file + " did not end: the file may be incomplete. Its " +
                       "old content is kept in " + save.kept + ".",
                   LogWarning);
        text += "\n" + save.file + "\n    old content in " + save.kept + "\n";
    }
    text += one ? "\nCopy it back if you need it, then delete the kept copy: until then Zuv "
                  "names it at every start."
                : "\nCopy back what you need, then delete the kept copies: until then Zuv names "
                  "them at every start.";
    platform::ShowMessageBox(text, "Interrupted save", platform::MsgButtons::Ok,
                             platform::MsgIcon::Warning);
}

} // namespace zuv
