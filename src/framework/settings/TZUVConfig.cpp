/*
 * Holds every setting as a "name=value" line in memory, named "Section.Key" or "Group.Section.Key"
 * with the value escaped, and saves the lines to the session file. SetupPaths and OpenSession run
 * once, when the store is made. Each accepted WriteString saves at once, while group writes wait
 * for the next save. A save to the session's own path merges: only names recorded in changed_
 * overwrite the file's lines, so what other programs saved stays. GetSubsection lends one buffer
 * per subsection, which is written back into the lines when the next one is asked for and at
 * destruction.
 */
#include "framework/settings/TZUVConfig.h"

#include <algorithm>
#include <new>

#include "framework/globals/EZuvError.h"
#include "framework/globals/Globals.h"
#include "framework/log/TLog.h"
#include "framework/settings/SessionFile.h"
#include "framework/settings/SettingNames.h"
#include "framework/settings/TPropertiesLibrary.h"
#include "framework/text/AnsiText.h"
#include "framework/text/NumberText.h"
#include "platform/Paths.h"
#include "platform/TSaveError.h"

namespace zuv {

// Set by SetupPaths; the program's folders and the default session directory are taken from it.
std::string HomeDirectory;

namespace {

// The directory part of a path, without its trailing "/" unless it is the root.
std::string DirectoryPart(const std::string& path) {
    // "/opt/zuv/zuv" gives "/opt/zuv", "/zuv" gives "/", and a bare "zuv" gives "".
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return "";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// Developers run the program from inside the source tree; their logins find the home
// directory above the build folders.
std::string RedirectForDeveloper(std::string home, const std::string& userName) {
    const std::string user = AnsiUpperCase(userName);
    // The login name is compared in upper case, so its letter case does not matter.
    if (user != "RUVA" && user != "RUR")
        return home;
    const std::string upper = AnsiUpperCase(home);
    // Both markers are tested on their own, so a path that holds both climbs three folders.
    if (upper.find("FRAMEWORK") != std::string::npos)
        home += "/..";
    if (upper.find("PELDROSK") != std::string::npos)
        home += "/../..";
    return home;
}

std::string NameOf(const std::string& line) {
    const size_t equals = line.find('=');
    // A line without "=" has an empty name, and ValueOf below gives it an empty value.
    return equals == std::string::npos ? "" : line.substr(0, equals);
}

std::string ValueOf(const std::string& line) {
    const size_t equals = line.find('=');
    return equals == std::string::npos ? "" : line.substr(equals + 1);
}

// Matches a line by the text before its first "=", without regard to letter case; a line
// without "=" has no name.
struct NamedLine {
    const std::string& name;
    bool operator()(const std::string& line) const {
        const size_t equals = line.find('=');
        return equals != std::string::npos &&
               AnsiSameText(std::string_view(line).substr(0, equals), name);
    }
};

bool IsTrueText(const std::string& text) {
    const std::string upper = AnsiUpperCase(text);
    // Only these four, in any letter case, are true: "yes" is, "2" is not.
    return upper == "1" || upper == "TRUE" || upper == "YES" || upper == "ON";
}

std::string BoolText(bool value) {
    return value ? "TRUE" : "FALSE";
}

std::string IntText(int32_t value) {
    return std::to_string(value);
}

int32_t IntOf(const std::string& text) {
    // Text that is not a number reads as 0, the same as a stored 0.
    return TextToInt(text).value_or(0);
}

double FloatOf(const std::string& text) {
    return TextToFloat(text).value_or(0.0);
}

// Sets a flag for its lifetime and puts the earlier value back.
class FlagScope {
public:
    explicit FlagScope(bool& flag) : flag_(flag), previous_(flag) { flag_ = true; }
    // Restoring the earlier value rather than false keeps the flag set while scopes nest.
    ~FlagScope() { flag_ = previous_; }
    FlagScope(const FlagScope&) = delete;
    FlagScope& operator=(const FlagScope&) = delete;

private:
    bool& flag_;
    bool previous_;
};

// Unknown screens (size 0) limit nothing.
int ClampedToScreen(int size, int screen) {
    // 3000 on a screen of 1920 gives 1920 and -5 gives 0; on a screen of 0 only negatives change.
    return screen > 0 ? std::clamp(size, 0, screen) : std::max(size, 0);
}

} // namespace

TZUVConfig::TZUVConfig(const TProgramContext& context) {
    try {
        SetupPaths(context);
        OpenSession();
    } catch (const std::bad_alloc&) {
        // Only running out of memory is turned into this error; other exceptions pass through.
        throw EZuvError("Insufficient memory available to continue.");
    }
}

TZUVConfig::~TZUVConfig() {
    try {
        // The lent subsection is folded into the lines first, so this last save holds it.
        if (subsection_)
            WriteSubsection();
        subsection_.reset();
        SaveSession(sessionPath_);
    } catch (...) {
        // Out of memory at exit: the settings of this run are lost, the old file stays whole.
    }
}

void TZUVConfig::SetupPaths(const TProgramContext& context) {
    HomeDirectory = RedirectForDeveloper(DirectoryPart(context.ProgramPath), context.UserName);
    if (!context.Arguments.empty()) {
        // Only the first argument names the session: "/tmp/x.zvs" gives file "x.zvs" in "/tmp",
        // while a bare "x.zvs" keeps the default directory.
        sessionFileName_ = platform::FileNamePart(context.Arguments.front());
        sessionDir_ = DirectoryPart(context.Arguments.front());
    }
    if (sessionFileName_.empty())
        sessionFileName_ = "Default.zvs";
    if (sessionDir_.empty())
        sessionDir_ = platform::JoinPath(HomeDirectory, "Sessions");
    DeviceDir = platform::JoinPath(HomeDirectory, "Devs");
    AlgorithmDir = platform::JoinPath(HomeDirectory, "Algs");
    ProgrammerDir = platform::JoinPath(HomeDirectory, "Prog");
    MiscDir = platform::JoinPath(HomeDirectory, "MiscDLL");
    fileTypeDir_ = platform::JoinPath(HomeDirectory, "File");
    // Looked up under the home directory; when it is absent, CheckProperty has nothing to call.
    properties_ = std::make_unique<TPropertiesLibrary>(
        platform::JoinPath(platform::JoinPath(HomeDirectory, "DevelDLL"), "Sindrel.dll"));
}

void TZUVConfig::OpenSession() {
    sessionPath_ = platform::JoinPath(sessionDir_, sessionFileName_);
    // A missing or unreadable file starts the session with no settings.
    lines_ = ReadSessionFile(sessionPath_).value_or(std::vector<std::string>{});
}

bool TZUVConfig::SaveSession(const std::string& path) {
    // A failed write leaves the settings in memory, and the next save tries again.
    try {
        // Another path gets the whole store as it is, and changed_ is kept for the session file's
        // own saves.
        if (path != sessionPath_) {
            WriteSessionFile(path, MergedLines(std::nullopt));
        } else if (UpdateSessionFile(
                       path, [this](auto present) { return MergedLines(std::move(present)); })) {
            // Cleared only after a merged save succeeds, so after a failed one the same names are
            // merged next time.
            changed_.clear();
        }
        // Cleared after any save that raised nothing, so a failure that returns later is logged
        // again.
        unsavedReason_.clear();
    } catch (const platform::TSaveError& error) {
        ReportUnsaved(path + ": " + error.what());
    } catch (const std::bad_alloc&) {
        // Only lack of memory gives false; a write error is logged and still gives true.
        return false;
    }
    return true;
}

void TZUVConfig::ReportUnsaved(const std::string& reason) {
    // Once, not at every change; the store is made before the log, which hears it at the next
    // save then.
    if (reason == unsavedReason_ || !Log)
        return;
    // The reason is kept only once it is logged, so a save made before the log exists tries to log
    // again later.
    unsavedReason_ = reason;
    AddLogLine("TZUVConfig: Settings not saved: " + reason, LogWarning);
}

std::vector<std::string>
TZUVConfig::MergedLines(std::optional<std::vector<std::string>> present) const {
    // Without the file's lines, the store's own are written as they are.
    std::vector<std::string> merged = present ? std::move(*present) : lines_;
    if (present) {
        // Only names changed in this run count, and every other line keeps the file's version: if
        // this run set Log.Level=3 while another program added Device.AutoSelect=TRUE, the result
        // holds both.
        for (const std::string& name : changed_) {
            const auto mine = FindLine(name);
            const auto theirs = std::find_if(merged.begin(), merged.end(), NamedLine{name});
            if (mine == lines_.end()) {
                // Cleared in this run: every line of that name goes, so none of the file's lines
                // of it survive.
                std::erase_if(merged, NamedLine{name});
            } else if (theirs == merged.end()) {
                merged.push_back(*mine);
            } else {
                *theirs = *mine;
            }
        }
    }
    const std::string hidden = std::string(setting::HiddenGroup) + ".";
    // Hidden settings never reach the file, whether they come from this run or from the file's
    // lines; the prefix is matched with its letter case.
    std::erase_if(merged, [&](const std::string& line) { return line.starts_with(hidden); });
    return merged;
}

void TZUVConfig::NoteChange(const std::string& name) {
    // Names compare without regard to letter case, so each setting is listed once.
    if (std::none_of(changed_.begin(), changed_.end(),
                     [&](const std::string& changed) { return AnsiSameText(changed, name); }))
        changed_.push_back(name);
}

std::vector<std::string>::iterator TZUVConfig::FindLine(const std::string& name) {
    return std::find_if(lines_.begin(), lines_.end(), NamedLine{name});
}

std::vector<std::string>::const_iterator TZUVConfig::FindLine(const std::string& name) const {
    return std::find_if(lines_.begin(), lines_.end(), NamedLine{name});
}

void TZUVConfig::CheckProperty(const char* group, const std::string& section,
                               const std::string& key) const {
    // Placement saves and restores set this flag, so the library hears none of their reads and
    // writes.
    if (!placementGuard_)
        properties_->CheckProperty(group, section, key);
}

std::string TZUVConfig::ReadValue(const char* group, const std::string& name,
                                  const std::string& section, const std::string& key) const {
    // The library is told even of settings that turn out to be missing.
    CheckProperty(group, section, key);
    const auto line = FindLine(name);
    return line == lines_.end() ? "" : UnescapeValue(ValueOf(*line));
}

bool TZUVConfig::WriteValue(const char* group, const std::string& name, const std::string& section,
                            const std::string& key, const std::string& value) {
    // Such a name would split its line in the file or never be found again.
    if (name.find_first_of("\r\n=") != std::string::npos) {
        AddLogLine("TZUVConfig: Setting not written: its name \"" + EscapeValue(name) +
                       "\" holds a line break or \"=\".",
                   LogWarning);
        return false;
    }
    CheckProperty(group, section, key);
    const std::string escaped = EscapeValue(value);
    const auto line = FindLine(name);
    // Kept so that a change is judged by comparing the line before and after, not by the call
    // itself.
    const std::optional<std::string> before =
        line == lines_.end() ? std::nullopt : std::optional(*line);
    // A cleared setting takes every line of its name, so that no later one comes back in its
    // place.
    if (line == lines_.end())
        lines_.push_back(name + "=" + escaped);
    else if (escaped.empty())
        std::erase_if(lines_, NamedLine{name});
    else
        *line = name + "=" + escaped;
    // Writing what is there already changes nothing another program may have saved meanwhile.
    const auto after = FindLine(name);
    // "A.B=x" rewritten with x compares equal; clearing a setting that is not there still adds the
    // line "A.B=", which counts as a change.
    if (before != (after == lines_.end() ? std::nullopt : std::optional(*after)))
        NoteChange(name);
    return true;
}

std::string TZUVConfig::ReadString(const std::string& section, const std::string& key) const {
    // An empty section or key reads as empty without telling the library.
    if (section.empty() || key.empty())
        return "";
    return ReadValue(nullptr, section + "." + key, section, key);
}

void TZUVConfig::WriteString(const std::string& section, const std::string& key,
                             const std::string& value) {
    if (section.empty() || key.empty())
        return;
    // Each accepted plain write saves the whole session at once, even when nothing changed.
    if (WriteValue(nullptr, section + "." + key, section, key, value))
        SaveSession(sessionPath_);
}

bool TZUVConfig::ReadBool(const std::string& section, const std::string& key) const {
    return IsTrueText(ReadString(section, key));
}

void TZUVConfig::WriteBool(const std::string& section, const std::string& key, bool value) {
    // Written as "TRUE" or "FALSE", which IsTrueText reads back.
    WriteString(section, key, BoolText(value));
}

int32_t TZUVConfig::ReadInt(const std::string& section, const std::string& key) const {
    return IntOf(ReadString(section, key));
}

void TZUVConfig::WriteInt(const std::string& section, const std::string& key, int32_t value) {
    WriteString(section, key, IntText(value));
}

double TZUVConfig::ReadFloat(const std::string& section, const std::string& key) const {
    return FloatOf(ReadString(section, key));
}

void TZUVConfig::WriteFloat(const std::string& section, const std::string& key, double value) {
    WriteString(section, key, FloatToText(value));
}

std::string TZUVConfig::ReadGroupString(const std::string& group, const std::string& section,
                                        const std::string& key) const {
    if (group.empty() || section.empty() || key.empty())
        return "";
    // The group goes to the library as well, and the stored name has three parts, such as
    // "Hidden.Device.ByteSwap".
    return ReadValue(group.c_str(), group + "." + section + "." + key, section, key);
}

void TZUVConfig::WriteGroupString(const std::string& group, const std::string& section,
                                  const std::string& key, const std::string& value) {
    if (group.empty() || section.empty() || key.empty())
        return;
    // Unlike WriteString this saves nothing: the line waits for the next plain write, explicit
    // save or destruction.
    WriteValue(group.c_str(), group + "." + section + "." + key, section, key, value);
}

bool TZUVConfig::ReadGroupBool(const std::string& group, const std::string& section,
                               const std::string& key) const {
    return IsTrueText(ReadGroupString(group, section, key));
}

void TZUVConfig::WriteGroupBool(const std::string& group, const std::string& section,
                                const std::string& key, bool value) {
    WriteGroupString(group, section, key, BoolText(value));
}

int32_t TZUVConfig::ReadGroupInt(const std::string& group, const std::string& section,
                                 const std::string& key) const {
    return IntOf(ReadGroupString(group, section, key));
}

void TZUVConfig::WriteGroupInt(const std::string& group, const std::string& section,
                               const std::string& key, int32_t value) {
    WriteGroupString(group, section, key, IntText(value));
}

double TZUVConfig::ReadGroupFloat(const std::string& group, const std::string& section,
                                  const std::string& key) const {
    return FloatOf(ReadGroupString(group, section, key));
}

void TZUVConfig::WriteGroupFloat(const std::string& group, const std::string& section,
                                 const std::string& key, double value) {
    WriteGroupString(group, section, key, FloatToText(value));
}

bool TZUVConfig::ReadHiddenBool(const std::string& section, const std::string& key) const {
    // Lives in memory for this run only, since MergedLines drops the Hidden group from every save.
    return ReadGroupBool(setting::HiddenGroup, section, key);
}

void TZUVConfig::WriteHiddenBool(const std::string& section, const std::string& key, bool value) {
    WriteGroupBool(setting::HiddenGroup, section, key, value);
}

std::vector<std::string>& TZUVConfig::GetSubsection(const std::string& group,
                                                    const std::string& section) {
    if (subsection_)
        WriteSubsection();
    // One buffer serves every caller: the reference handed out is refilled by the next call, after
    // its contents have been written back.
    subsection_.emplace();
    ReadSubsection(group, section);
    return *subsection_;
}

void TZUVConfig::ReadSubsection(const std::string& group, const std::string& section) {
    subsectionPrefix_ = group + "." + section;
    const std::string start = subsectionPrefix_ + ".";
    for (const std::string& line : lines_) {
        // The prefix is matched with its letter case, and only lines with "=" are taken:
        // "RecentlyLoadedFiles.1.Name=a" becomes "Name=a".
        if (line.find('=') != std::string::npos && line.compare(0, start.size(), start) == 0)
            subsection_->push_back(UnescapeValue(std::string_view(line).substr(start.size())));
    }
}

void TZUVConfig::WriteSubsection() {
    const size_t dot = subsectionPrefix_.find('.');
    const std::string group = subsectionPrefix_.substr(0, dot);
    // Split at the first dot: "RecentlyLoadedFiles.1" gives group "RecentlyLoadedFiles" and
    // section "1".
    const std::string section = dot == std::string::npos ? "" : subsectionPrefix_.substr(dot + 1);
    const std::vector<std::string>& entries = *subsection_;
    for (const std::string& entry : entries) {
        const std::string key = NameOf(entry);
        // Entries without "=" or with an empty key are dropped; keys no longer listed keep their
        // lines in the store.
        if (key.empty())
            continue;
        // A key listed twice takes the value of its first entry.
        for (const std::string& first : entries) {
            if (AnsiSameText(NameOf(first), key)) {
                // Goes through WriteValue, so the value is escaped again and an empty one clears
                // the setting.
                WriteGroupString(group, section, key, ValueOf(first));
                break;
            }
        }
    }
}

void TZUVConfig::SaveFormPlacement(const TFormPlacement& form) {
    // Each WriteString saves the session, so one placement costs four saves; Sizeable is not
    // stored.
    FlagScope guard(placementGuard_);
    WriteString(form.Name, "Top", IntText(form.Top));
    WriteString(form.Name, "Left", IntText(form.Left));
    WriteString(form.Name, "Width", IntText(form.Width));
    WriteString(form.Name, "Height", IntText(form.Height));
}

bool TZUVConfig::RestorePlacementValue(const std::string& section, const std::string& key,
                                       int& target) const {
    // A missing value leaves target as it was and gives false; one that is no number sets 0.
    const std::string text = ReadString(section, key);
    if (text.empty())
        return false;
    target = IntOf(text);
    return true;
}

bool TZUVConfig::RestoreFormPlacement(TFormPlacement& form, const TScreenSize& screen) {
    FlagScope guard(placementGuard_);
    const bool top = RestorePlacementValue(form.Name, "Top", form.Top);
    const bool left = RestorePlacementValue(form.Name, "Left", form.Left);
    // Tested with the form's current size, since Width and Height are read only afterwards; 64
    // bits keep the sum from overflowing. Top 700 with Height 400 on a screen 1080 high reaches
    // 1100, so the form goes to 0,0; with a screen size of 0 any non-negative sum resets.
    if (int64_t{form.Top} + form.Height >= screen.Height ||
        int64_t{form.Left} + form.Width >= screen.Width) {
        form.Top = 0;
        form.Left = 0;
    }
    // Only sizeable forms take a stored size; others keep the size they have.
    if (form.Sizeable) {
        // A stored size from a hand-edited or foreign session: a window far larger than the
        // screen costs seconds to make and cannot be seen whole anyway.
        if (RestorePlacementValue(form.Name, "Width", form.Width))
            form.Width = ClampedToScreen(form.Width, screen.Width);
        if (RestorePlacementValue(form.Name, "Height", form.Height))
            form.Height = ClampedToScreen(form.Height, screen.Height);
    }
    // True when either coordinate was stored, even if the form was then moved to 0,0.
    return top || left;
}

} // namespace zuv
