/*
 * Holds the recent-file entries, loaded from the store's RecentlyLoadedFiles subsections when made
 * and saved back when destroyed. Config().GetSubsection hands out one shared buffer, so each entry
 * is read or saved before the next subsection is asked for.
 */
#include "framework/recent/TMRUFileList.h"

#include <algorithm>
#include <string>

#include "framework/globals/EZuvError.h"
#include "framework/globals/Globals.h"
#include "framework/libraries/LibraryGuard.h"
#include "framework/settings/TZUVConfig.h"

namespace zuv {

namespace {

const char* const EntryGroup = "RecentlyLoadedFiles";
constexpr int EntriesRead = 10;

} // namespace

TMRUFileList::TMRUFileList() {
    Read();
}

// Nothing may leave a destructor: entries that cannot be written are logged as lost.
TMRUFileList::~TMRUFileList() {
    Guarded(LoggedAs("TMRUFileList"), [this] { Write(); });
}

void TMRUFileList::Read() {
    for (int n = 1; n <= EntriesRead; ++n) {
        const std::vector<std::string>& lines =
            Config().GetSubsection(EntryGroup, std::to_string(n));
        // The first missing number ends reading, so entries after a gap are never read.
        if (lines.empty())
            break;
        try {
            files_.push_back(std::make_unique<TMRUFile>(&lines));
        } catch (const EZuvError&) {
            // An entry without a name is skipped; the next one is still read.
        }
    }
}

void TMRUFileList::Write() const {
    // Entries are numbered afresh from 1, so a skipped entry's number goes to the one after it.
    for (int i = 0; i < Count(); ++i)
        files_[i]->Save(Config().GetSubsection(EntryGroup, std::to_string(i + 1)));
}

TMRUFile* TMRUFileList::Item(int index) const {
    if (index < 0 || index >= Count())
        return nullptr;
    return files_[index].get();
}

void TMRUFileList::Insert(int position, std::unique_ptr<TMRUFile> entry) {
    if (!entry)
        return;
    std::erase_if(files_, [&](const auto& file) { return file->SameFile(*entry); });
    // Clamped after the duplicates are gone: in [A, B, C], inserting B at 5 drops the old B and
    // appends, giving [A, C, B].
    position = std::clamp(position, 0, Count());
    files_.insert(files_.begin() + position, std::move(entry));
}

void TMRUFileList::Remove(int index) {
    if (index >= 0 && index < Count())
        files_.erase(files_.begin() + index);
}

} // namespace zuv
