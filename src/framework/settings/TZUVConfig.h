#pragma once
// The one configuration store: every setting of the session as lines "Section.Key=value" or
// "Group.Section.Key=value" of the session file, with typed reads and writes, form placement
// and the program's directories. Every two-part write saves the session file at once;
// three-part writes reach the file with the next two-part write or at destruction. A save
// changes in the file only the settings this store changed, so that programs sharing a session
// file keep each other's settings. Lines under "Hidden." live only in memory.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/globals/TProgramContext.h"
#include "framework/settings/TFormPlacement.h"

namespace zuv {

class TPropertiesLibrary;

// The home directory (the program file's directory, redirected for developer logins); set when
// the store is made.
extern std::string HomeDirectory;

class TZUVConfig {
public:
    // Sets up the paths, binds the properties library and reads the session file; a missing or
    // unreadable file leaves the store empty.
    explicit TZUVConfig(const TProgramContext& context);
    // Writes back a held subsection list and saves the session file.
    ~TZUVConfig();
    TZUVConfig(const TZUVConfig&) = delete;
    TZUVConfig& operator=(const TZUVConfig&) = delete;

    std::string ReadString(const std::string& section, const std::string& key) const;
    void WriteString(const std::string& section, const std::string& key, const std::string& value);
    bool ReadBool(const std::string& section, const std::string& key) const;
    void WriteBool(const std::string& section, const std::string& key, bool value);
    int32_t ReadInt(const std::string& section, const std::string& key) const;
    void WriteInt(const std::string& section, const std::string& key, int32_t value);
    double ReadFloat(const std::string& section, const std::string& key) const;
    void WriteFloat(const std::string& section, const std::string& key, double value);

    std::string ReadGroupString(const std::string& group, const std::string& section,
                                const std::string& key) const;
    void WriteGroupString(const std::string& group, const std::string& section,
                          const std::string& key, const std::string& value);
    bool ReadGroupBool(const std::string& group, const std::string& section,
                       const std::string& key) const;
    void WriteGroupBool(const std::string& group, const std::string& section,
                        const std::string& key, bool value);
    int32_t ReadGroupInt(const std::string& group, const std::string& section,
                         const std::string& key) const;
    void WriteGroupInt(const std::string& group, const std::string& section, const std::string& key,
                       int32_t value);
    double ReadGroupFloat(const std::string& group, const std::string& section,
                          const std::string& key) const;
    void WriteGroupFloat(const std::string& group, const std::string& section,
                         const std::string& key, double value);
    bool ReadHiddenBool(const std::string& section, const std::string& key) const;
    void WriteHiddenBool(const std::string& section, const std::string& key, bool value);

    // The entries "key=value" of Group.Section. The list stays the store's: it is valid until
    // the next call or the store's end, and what the caller changes in it is written back then.
    std::vector<std::string>& GetSubsection(const std::string& group, const std::string& section);

    // Writes Top, Left, Width and Height under the form's name, each write saving the file.
    void SaveFormPlacement(const TFormPlacement& form);
    // Takes back the stored position (moved to 0,0 when it would reach past the screen) and,
    // for a sizeable form only, the stored size. False when no position is stored: the form
    // has never been placed, and its position means nothing then.
    bool RestoreFormPlacement(TFormPlacement& form, const TScreenSize& screen);

    std::string GetFileTypeDir() const { return fileTypeDir_; }
    // Saves every line but the "Hidden." ones to path; to the session file only the settings
    // changed since its last save, into the lines it holds now. A session file that is there
    // but cannot be read is never written. True even when writing failed; the log says why
    // (not for a file locked against changes, which is left as it is without a word).
    bool SaveSession(const std::string& path);

    const std::string& SessionPath() const { return sessionPath_; }

    // The library directories; the device selection dialog may replace DeviceDir.
    std::string DeviceDir;
    std::string AlgorithmDir;
    std::string ProgrammerDir;
    std::string MiscDir;

private:
    void SetupPaths(const TProgramContext& context);
    void OpenSession();
    void ReadSubsection(const std::string& group, const std::string& section);
    void WriteSubsection();

    std::string ReadValue(const char* group, const std::string& name, const std::string& section,
                          const std::string& key) const;
    // False, with a warning in the log, for a name that holds CR, LF or "=".
    bool WriteValue(const char* group, const std::string& name, const std::string& section,
                    const std::string& key, const std::string& value);
    void CheckProperty(const char* group, const std::string& section, const std::string& key) const;
    // Logs why the settings were not saved, unless that was the last reason logged.
    void ReportUnsaved(const std::string& reason);
    // Remembers that the setting's line changed, for the next save of the session file.
    void NoteChange(const std::string& name);
    // The session file's present lines with this store's changes, or all lines when it has none.
    std::vector<std::string> MergedLines(std::optional<std::vector<std::string>> present) const;
    // The first line named name, compared without regard to letter case.
    std::vector<std::string>::iterator FindLine(const std::string& name);
    std::vector<std::string>::const_iterator FindLine(const std::string& name) const;
    // Reads an integer setting text; an empty text leaves target as it is and answers false.
    bool RestorePlacementValue(const std::string& section, const std::string& key,
                               int& target) const;

    std::vector<std::string> lines_;
    // Names whose lines changed since the last good save of the session file, first change first.
    std::vector<std::string> changed_;
    // Why the last save failed, as logged; empty after a save that did not fail.
    std::string unsavedReason_;
    std::optional<std::vector<std::string>> subsection_;
    std::string fileTypeDir_;
    std::string subsectionPrefix_;
    std::string sessionFileName_;
    std::string sessionPath_;
    std::string sessionDir_;
    std::unique_ptr<TPropertiesLibrary> properties_;
    bool placementGuard_ = false;
};

} // namespace zuv
