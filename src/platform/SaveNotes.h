#pragma once
// What a save leaves outside its file while it runs is noted in a folder of the user's that
// survives a reboot, <user state folder>/zuv/saves, so that what a killed save left is found
// again by the next start or the next save:
// - the old content of a file written in place is "<file name>.<token>.old", held locked while
//   its save runs; once it is whole and on the disk, the link "<token>.file" names its file;
// - where the file system makes no file without a name, the link "<token>.temp" names the new
//   file of a save; it is made before that file and goes when the file has taken its place.
// A token is 16 random hexadecimal digits; nothing else in the folder is touched.
#include <optional>
#include <string>
#include <vector>

namespace zuv::platform {

// The folder; nothing when the user has no home to hold it.
std::optional<std::string> SaveNotesFolder();
// Makes the folder and those above it that are missing, each new one flushed into its parent;
// 0, or the error code.
int MakeSaveNotesFolder(const std::string& folder);

std::string NewSaveToken();
// The name of the old content of file that the save `token` keeps.
std::string KeptContentName(const std::string& file, const std::string& token);
// Notes in folder that the old content of `token` belongs to file, and flushes the note; 0, or
// the error code.
int NoteKeptContent(const std::string& folder, const std::string& token, const std::string& file);
// Removes the old content `kept` of the save `token` and its note.
void RemoveKeptContent(const std::string& folder, const std::string& token,
                       const std::string& kept);
// Notes the new file `file` of the save `token` before it is made; the note's path, empty when
// no note can be made.
std::string NoteTemporary(const std::string& token, const std::string& file);

struct InterruptedSave {
    // The file whose save did not end, and where its old content lies.
    std::string file;
    std::string kept;
};

// The old content that saves which did not end left, for the person to be told of, by the
// files' names. What else they left goes: old content not yet whole (the file was not touched
// then), new files of saves and the notes of old content the person removed. Saves still
// running are left alone.
std::vector<InterruptedSave> CollectInterruptedSaves();

// Removes the new files that killed saves left in folder, as their notes name them.
void RemoveNotedTemporaries(const std::string& folder);

} // namespace zuv::platform
