/*
 * Finds a working programmer driver and the interface it answers on, with the splash screen up and
 * the wait cursor set. Find loops: it tries the stored last driver and interface, or, when no
 * interface is stored, lets the user pick among the directory's drivers. After each failed pass it
 * asks through TScanProg whether to rescan, scan all, go to demo mode or abort. Each road ends in
 * ProgrammerSelected, which records the interface and stores the choice. The chooser list and the
 * directory walk are member state that Find clears again before it returns.
 */
#include "ui/mainwindow/TProgrammerDiscovery.h"

#include <QApplication>
#include <QWidget>
#include <algorithm>
#include <cctype>

#include "framework/globals/Globals.h"
#include "framework/libraries/TProgDLL.h"
#include "framework/log/TLog.h"
#include "framework/log/TStatusStack.h"
#include "framework/settings/SettingNames.h"
#include "framework/settings/TZUVConfig.h"
#include "platform/MessageBox.h"
#include "platform/Paths.h"
#include "ui/mainwindow/TChooseImageForm.h"
#include "ui/mainwindow/TScanProg.h"
#include "ui/mainwindow/TSplashScreen.h"

namespace zuv::ui {

namespace {

// Compared without regard to case, against the names the directory listing gives.
const char* const DemoDriver = "Vexilo.dll";

std::string UpperCase(std::string text) {
    // The cast to unsigned char keeps bytes above 127 out of the negative range, which toupper
    // does not accept.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

// The demo driver and its sibling are never scanned for.
bool SkippedByWalk(const std::string& fileName) {
    const std::string upper = UpperCase(fileName);
    return upper == "VEXILO.DLL" || upper == "TORVIX.DLL";
}

// A driver that fails to load, is refused or fails to give its name counts as not found,
// without a message. The name is kept, so later uses do not call the driver again.
std::unique_ptr<TProgDLL> MakeDriver(const std::string& path) {
    try {
        auto driver = std::make_unique<TProgDLL>(path, GetOEMName());
        // Called inside the try, so a driver that cannot give its name is dropped here, when it is
        // loaded, rather than failing later.
        driver->GetProgrammerName();
        return driver;
    } catch (const std::exception&) {
        return nullptr;
    }
}

// The interface the driver finds its programmer on; "" when it finds none or fails.
std::string AskForInterface(TProgDLL& driver, const std::string& interfaceName) {
    try {
        // The interface name the driver returns is the one stored and reported; an empty name
        // passed in asks for any interface.
        return driver.InitProgrammer(interfaceName);
    } catch (const std::exception&) {
        return "";
    }
}

} // namespace

TProgrammerDiscovery::TProgrammerDiscovery(QWidget& window, TSplashScreen& splash)
    : window_(window), splash_(splash) {}

TProgrammerDiscovery::~TProgrammerDiscovery() = default;

std::unique_ptr<TProgDLL> TProgrammerDiscovery::Find() {
    // Paired with the Pop at the end of Find, which every way out of the loop reaches, since the
    // loop has no return inside it.
    Status().Push("Attempting to communicate with programmer", &window_);
    // In debug mode the splash screen does not stay above other windows.
    if (DebugMode)
        splash_.SetStayOnTop(false);
    splash_.show();
    splash_.repaint();
    // Restored after the loop together with hiding the splash screen.
    QApplication::setOverrideCursor(Qt::WaitCursor);

    std::unique_ptr<TProgDLL> found;
    bool ending = false;
    while (!found && !ending) {
        // Read again on every pass. An empty value means no last programmer is known, so the pass
        // goes straight to the chooser. For example, on a first start with no drivers in the
        // directory, the chooser gives -1, the pass fails and the question dialog appears.
        const std::string lastInterface = Config().ReadString(
            setting::LastProgrammerInterface.Section, setting::LastProgrammerInterface.Key);
        found = lastInterface.empty() ? ScanAllProgrammers() : TryLastProgrammer();
        if (found)
            break;
        // A fresh dialog is made for each pass, with the interface read at the top of that pass.
        TScanProg dialog(&window_);
        dialog.SetInterface(QString::fromStdString(lastInterface));
        // The answer may end the start: then the splash screen does not come back.
        splash_.StepAside();
        const int answer = dialog.exec();
        // Leaves with found still null, so Find returns null, and it leaves before Recall, so the
        // splash screen stays hidden.
        if (answer == TScanProg::Abort)
            break;
        // Shows the splash screen again only if StepAside hid it.
        splash_.Recall();
        switch (answer) {
        case TScanProg::Retry:
            // Uses the interface read at the top of this pass. When that interface is empty, each
            // driver gets the same empty name that ScanAllProgrammers passes.
            found = FindProgrammerOnInterface(lastInterface);
            break;
        case TScanProg::Ignore:
            // When the demo driver file is missing, LoadDemoProgrammer has already shown its own
            // message, so the user sees two messages before the program ends.
            found = LoadDemoProgrammer();
            if (!found) {
                splash_.StepAside();
                platform::ShowMessageBox(
                    "There is no VEXILO.DLL available.\nThe program will now exit.", "No Demo mode",
                    platform::MsgButtons::Ok, platform::MsgIcon::Warning);
                ending = true;
            }
            break;
        case TScanProg::All:
            found = ScanAllProgrammers();
            break;
        // QDialog::Rejected or any other value starts another pass from the top.
        default:
            break;
        }
    }

    QApplication::restoreOverrideCursor();
    splash_.hide();
    // Clearing the list makes a later Find load the drivers again.
    programmerList_.reset();
    Status().Pop(&window_);
    return found;
}

std::unique_ptr<TProgDLL> TProgrammerDiscovery::TryLastProgrammer() {
    const std::string path = Config().ReadString(setting::LastProgrammerDLLName.Section,
                                                 setting::LastProgrammerDLLName.Key);
    const std::string lastInterface = Config().ReadString(setting::LastProgrammerInterface.Section,
                                                          setting::LastProgrammerInterface.Key);
    // Both settings are needed; with either one empty, the pass counts as failed without loading
    // anything.
    if (path.empty() || lastInterface.empty())
        return nullptr;
    AddLogLine("Attempting to initialize (" + path + ") with port (" + lastInterface + ")",
               LogDebug);
    std::unique_ptr<TProgDLL> driver = MakeDriver(path);
    if (!driver)
        return nullptr;
    Status().Push("Attempting to find " + driver->GetProgrammerName() + " on " + lastInterface,
                  &window_);
    const std::string answer = AskForInterface(*driver, lastInterface);
    Status().Pop(&window_);
    // The driver is released here when it does not answer, so it is not kept loaded into the next
    // pass.
    return answer.empty() ? nullptr : ProgrammerSelected(std::move(driver), answer);
}

std::unique_ptr<TProgDLL> TProgrammerDiscovery::ScanAllProgrammers() {
    // The list is built once per Find, so choosing Scan All again in a later pass reuses it
    // without loading every driver again.
    if (!programmerList_)
        BuildProgrammerList();
    const int chosen = ChooseProgrammer();
    if (chosen < 0)
        return nullptr;
    const TProgItem& item = (*programmerList_)[static_cast<size_t>(chosen)];
    // The list keeps only the path, the name and the picture, so the chosen driver is loaded again
    // to be asked for an interface.
    std::unique_ptr<TProgDLL> driver = MakeDriver(item.LibraryPath());
    if (!driver)
        return nullptr;
    Status().Push("Attempting to communicate with " + item.ProgrammerName() + " on any interface",
                  &window_);
    window_.repaint();
    AddLogLine(WindowName() + " Loading " + item.ProgrammerName(), LogDebug);
    // An empty interface name: the driver looks on any interface, as the status text says.
    const std::string answer = AskForInterface(*driver, "");
    std::unique_ptr<TProgDLL> selected =
        answer.empty() ? nullptr : ProgrammerSelected(std::move(driver), answer);
    Status().Pop(&window_);
    return selected;
}

// The only entry without asking, else the one chosen in "Which programmer?".
int TProgrammerDiscovery::ChooseProgrammer() {
    const size_t count = programmerList_->size();
    // With 0 entries this gives -1, and with 1 entry it gives 0, without showing a dialog; only 2
    // or more entries open the chooser.
    if (count < 2)
        return count == 1 ? 0 : -1;
    TChooseImageForm chooser(&window_);
    chooser.ClearItems();
    chooser.setWindowTitle(QStringLiteral("Which programmer?"));
    // Rows are added in list order, so the chooser's selected index maps straight back into
    // programmerList_.
    for (const TProgItem& item : *programmerList_)
        chooser.AddItem(item.Bitmap(), QString::fromStdString(item.ProgrammerName()));
    if (chooser.exec() != QDialog::Accepted)
        return -1;
    return chooser.SelectedIndex();
}

std::unique_ptr<TProgDLL>
TProgrammerDiscovery::FindProgrammerOnInterface(const std::string& interfaceName) {
    // The outer status stays up for the whole walk; each driver pushes its own status on top of it
    // and pops it before the next driver.
    Status().Push("Attempting to find any programmer on " + interfaceName, &window_);
    std::unique_ptr<TProgDLL> selected;
    for (std::unique_ptr<TProgDLL> driver = FirstProgrammerDLL(Config().ProgrammerDir); driver;
         driver = NextProgrammerDLL()) {
        const std::string name = driver->GetProgrammerName();
        Status().Push("Attempting to find " + name + " on " + interfaceName, &window_);
        window_.repaint();
        AddLogLine(WindowName() + ": Loading " + name, LogDebug);
        const std::string answer = AskForInterface(*driver, interfaceName);
        Status().Pop(&window_);
        // The first driver that answers wins; the drivers after it in the walk are not loaded.
        if (!answer.empty()) {
            selected = ProgrammerSelected(std::move(driver), answer);
            break;
        }
    }
    // Reached on a break as well as at the end of the walk, so no walk state outlives this call.
    EndProgrammerScan();
    Status().Pop(&window_);
    return selected;
}

std::unique_ptr<TProgDLL> TProgrammerDiscovery::LoadDemoProgrammer() {
    const std::string directory = Config().ProgrammerDir;
    // The directory's own listing is searched, so a demo driver in any letter case is found.
    const std::vector<std::string> files = platform::ListFiles(directory, ".dll");
    const auto demo = std::find_if(files.begin(), files.end(), [](const std::string& name) {
        return UpperCase(name) == UpperCase(DemoDriver);
    });
    if (demo == files.end()) {
        platform::ShowMessageBox("Your programmer directory\n(" + directory +
                                     ")\ndoes not appear to contain a valid Vexilo.dll file.  "
                                     "This DLL is needed to enter demo mode.\n\nPerhaps your "
                                     "software is not installed properly.",
                                 "Demo DLL not found", platform::MsgButtons::Ok,
                                 platform::MsgIcon::Warning);
        return nullptr;
    }
    // Loaded under the name as listed, keeping its case.
    std::unique_ptr<TProgDLL> driver = MakeDriver(directory + "/" + *demo);
    // The interface name "Demo" makes ProgrammerSelected skip storing this choice.
    return driver ? ProgrammerSelected(std::move(driver), "Demo") : nullptr;
}

std::unique_ptr<TProgDLL>
TProgrammerDiscovery::ProgrammerSelected(std::unique_ptr<TProgDLL> driver,
                                         const std::string& interfaceName) {
    selectedInterface_ = interfaceName;
    // Matched in upper case, so "Demo" and "demo" alike leave the stored last driver and interface
    // untouched for the next start.
    if (UpperCase(interfaceName) != "DEMO") {
        Config().WriteString(setting::LastProgrammerDLLName.Section,
                             setting::LastProgrammerDLLName.Key, driver->LibraryPath());
        Config().WriteString(setting::LastProgrammerInterface.Section,
                             setting::LastProgrammerInterface.Key, interfaceName);
    }
    AddLogLine(WindowName() + ": Programmer selected: " + driver->GetProgrammerName(), LogVerbose);
    return driver;
}

std::unique_ptr<TProgDLL> TProgrammerDiscovery::FirstProgrammerDLL(const std::string& directory) {
    // The directory is listed once at the start; files added later are not seen by this walk.
    walk_ = {directory, platform::ListFiles(directory, ".dll"), 0};
    return NextProgrammerDLL();
}

std::unique_ptr<TProgDLL> TProgrammerDiscovery::NextProgrammerDLL() {
    // Skipped files do not end the walk; the loop moves on to the next name.
    while (walk_.Next < walk_.Files.size()) {
        const std::string& name = walk_.Files[walk_.Next++];
        if (SkippedByWalk(name))
            continue;
        // A driver that fails gives null, on which both walks end: the files after it are not
        // tried.
        return MakeDriver(walk_.Directory + "/" + name);
    }
    return nullptr;
}

void TProgrammerDiscovery::EndProgrammerScan() {
    walk_ = {};
}

// Each driver is loaded only for its name and picture, never asked for an interface.
void TProgrammerDiscovery::BuildProgrammerList() {
    // Engaged even when the walk yields no driver. In that case the list stays empty,
    // ChooseProgrammer gives -1, and the walk is not repeated within this Find.
    programmerList_.emplace();
    for (std::unique_ptr<TProgDLL> driver = FirstProgrammerDLL(Config().ProgrammerDir); driver;
         driver = NextProgrammerDLL())
        programmerList_->emplace_back(*driver);
    EndProgrammerScan();
}

std::string TProgrammerDiscovery::WindowName() const {
    // With an empty object name, the log lines begin with the separator alone.
    return window_.objectName().toStdString();
}

} // namespace zuv::ui
