#pragma once
// The program-wide objects and values: made once at start-up by CreateGlobals, in a fixed
// order, and freed in a fixed order by DestroyGlobals. A reference is null before the one
// and after the other.
#include <memory>
#include <string>

namespace zuv {

class TZUVConfig;
class TLog;
class TVirtBuffer;
class TFileTypeList;
class TChecksumList;
class TStatusStack;
class TMRUFileList;
class TDevDLL;

extern TZUVConfig* ZUVConfig;
extern TLog* Log;
extern TVirtBuffer* VirtBuffer;
extern TFileTypeList* FileTypeList;
extern TChecksumList* ChecksumList;
extern TStatusStack* StatusStack;
extern TMRUFileList* MRUFileList;

// The same objects for code that runs only while the program runs, between CreateGlobals and
// DestroyGlobals: there a missing object is a programming error, so these throw
// std::logic_error naming it. Code that may also run before or after, or without the program
// around it, tests the pointer above and says why: the forms outlive the globals (they are freed
// after DestroyGlobals), libraries call back at any time, and tests make the core's objects on
// their own. Where a missing log is expected, a line goes through AddLogLine (TLog.h).
TZUVConfig& Config();
TLog& ProgramLog();
TVirtBuffer& EditBuffer();
TFileTypeList& FileTypes();
TChecksumList& Checksums();
TStatusStack& Status();
TMRUFileList& RecentFiles();

// The active device-library wrapper, null while no device is active. Device activation makes
// and replaces it and the main window's closing frees it, each through ReplaceActiveDevDLL.
extern const std::unique_ptr<TDevDLL>& ActiveDevDLL;
// Frees the active wrapper, then makes the given one (none for null) active; returns it.
TDevDLL* ReplaceActiveDevDLL(std::unique_ptr<TDevDLL> next = nullptr);

extern bool DebugMode;
extern std::string OEMName;
extern std::string OEMVersion;
extern std::string HelpFileName;
// The home directory's Help folder and the help-file name.
extern std::string ApplicationHelpFile;

std::string GetOEMName();
std::string GetOEMVersion();
std::string GetHelpFileName();

void CreateGlobals(int argc, char** argv);
void DestroyGlobals();

} // namespace zuv
