// Programmer discovery: the main window's first showing finds the programmer driver and the
// interface it answers on, or lets the user choose demo mode or end the program.
#include <QApplication>
#include <QMenu>
#include <algorithm>
#include <cctype>

#include "framework/globals/Globals.h"
#include "framework/libraries/TProgDLL.h"
#include "framework/log/TLog.h"
#include "framework/log/TStatusStack.h"
#include "framework/settings/TZUVConfig.h"
#include "platform/MessageBox.h"
#include "platform/Paths.h"
#include "ui/mainwindow/TChooseImageForm.h"
#include "ui/mainwindow/TMainForm.h"
#include "ui/mainwindow/TProgItem.h"
#include "ui/mainwindow/TScanProg.h"
#include "ui/mainwindow/TSplashScreen.h"

namespace zuv::ui {

namespace {

// LoadDemoProgrammer finds this file with case ignored, and its interface is given as "Demo".
const char* const DemoDriver = "Vexilo.dll";

std::string UpperCase(std::string text) {
    // Each char goes through unsigned char because std::toupper needs a value an unsigned char can
    // hold, or EOF.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

// The demo driver and its sibling are never scanned for.
bool SkippedByWalk(const std::string& fileName) {
    // The names are compared in upper case, so any capitalization of these two files is skipped.
    const std::string upper = UpperCase(fileName);
    return upper == "VEXILO.DLL" || upper == "TORVIX.DLL";
}

// A driver that fails to load, is refused or fails to give its name counts as not found,
// without a message. The name is kept, so later uses do not call the driver again.
std::unique_ptr<TProgDLL> MakeDriver(const std::string& path) {
    try {
        auto driver = std::make_unique<TProgDLL>(path, GetOEMName());
        driver->GetProgrammerName();
        return driver;
    } catch (const std::exception&) {
        return nullptr;
    }
}

// The interface the driver finds its programmer on; "" when it finds none or fails.
std::string AskForInterface(TProgDLL& driver, const std::string& interfaceName) {
    try {
        return driver.InitProgrammer(interfaceName);
    } catch (const std::exception&) {
        return "";
    }
}

} // namespace

bool TMainForm::ConnectProgrammer() {
    // The status is pushed with this window as owner and popped at the end, whatever the outcome.
    Status().Push("Attempting to communicate with programmer", this);
    TSplashScreen* splash = peers_.Splash;
    if (splash) {
        // In debug mode the splash does not stay on top of other windows.
        if (DebugMode)
            splash->SetStayOnTop(false);
        splash->show();
        // repaint paints at once instead of waiting for the event loop, which the search below
        // keeps busy.
        splash->repaint();
    }
    // The wait cursor is restored after the loop, which every path through the loop reaches.
    QApplication::setOverrideCursor(Qt::WaitCursor);

    bool found = false;
    bool ending = false;
    while (!found && !ending) {
        // The interface is read on each pass, since a successful selection writes it. With none
        // stored, the whole driver folder is scanned; otherwise the stored driver and interface
        // are tried.
        const std::string lastInterface = Config().ReadString("LastProgrammer", "Interface");
        found = (lastInterface.empty() ? ScanAllProgrammers() : TryLastProgrammer()) != nullptr;
        if (found)
            break;
        // The user is asked only after that first attempt fails.
        TScanProg dialog(this);
        dialog.SetInterface(QString::fromStdString(lastInterface));
        switch (dialog.exec()) {
        case TScanProg::Abort:
            ending = true;
            break;
        case TScanProg::Retry:
            // Retry asks every driver in the folder on the stored interface, which may be empty.
            found = FindProgrammerOnInterface(lastInterface) != nullptr;
            break;
        case TScanProg::Ignore:
            found = LoadDemoProgrammer() != nullptr;
            if (!found) {
                platform::ShowMessageBox(
                    "There is no VEXILO.DLL available.\nThe program will now exit.", "No Demo mode",
                    platform::MsgButtons::Ok, platform::MsgIcon::Warning);
                // Without the demo driver, the search ends and the method returns false.
                ending = true;
            }
            break;
        case TScanProg::All:
            found = ScanAllProgrammers() != nullptr;
            break;
        // Any other answer goes round again, starting with the stored-settings attempt.
        default:
            break;
        }
    }

    QApplication::restoreOverrideCursor();
    if (splash)
        splash->hide();
    // The chooser list is dropped once discovery ends, found or not.
    FreeProgrammerList();
    Status().Pop(this);
    // The result is false only when the user chose to end or the demo driver could not be used.
    return found;
}

TProgDLL* TMainForm::TryLastProgrammer() {
    // Both the driver path and the interface must be stored; if either is empty, the attempt is
    // skipped.
    const std::string path = Config().ReadString("LastProgrammer", "DLLName");
    selectedInterface_ = Config().ReadString("LastProgrammer", "Interface");
    if (path.empty() || selectedInterface_.empty())
        return nullptr;
    AddLogLine("Attempting to initialize (" + path + ") with port (" + selectedInterface_ + ")", 4);
    std::unique_ptr<TProgDLL> driver = MakeDriver(path);
    if (!driver)
        return nullptr;
    Status().Push("Attempting to find " + driver->GetProgrammerName() + " on " + selectedInterface_,
                  this);
    // The driver's answer replaces the stored interface. An empty answer means no programmer was
    // found, and the driver is freed on return.
    selectedInterface_ = AskForInterface(*driver, selectedInterface_);
    Status().Pop(this);
    if (selectedInterface_.empty())
        return nullptr;
    const std::string interfaceName = selectedInterface_;
    return ProgrammerSelected(std::move(driver), interfaceName);
}

TProgDLL* TMainForm::ScanAllProgrammers() {
    // The list is built once and reused until FreeProgrammerList drops it.
    if (!programmerList_)
        BuildProgrammerList();
    const int chosen = ChooseProgrammer();
    if (chosen < 0)
        return nullptr;
    const TProgItem& item = (*programmerList_)[static_cast<size_t>(chosen)];
    // A fresh driver is loaded from the chosen item's library path.
    std::unique_ptr<TProgDLL> driver = MakeDriver(item.LibraryPath());
    if (!driver)
        return nullptr;
    Status().Push("Attempting to communicate with " + item.ProgrammerName() + " on any interface",
                  this);
    repaint();
    AddLogLine(objectName().toStdString() + " Loading " + item.ProgrammerName(), 4);
    // An empty interface name, as the status text says, lets the driver look on any interface.
    const std::string answer = AskForInterface(*driver, "");
    TProgDLL* selected = answer.empty() ? nullptr : ProgrammerSelected(std::move(driver), answer);
    // The status is popped after selection, so it stays up while ProgrammerSelected runs.
    Status().Pop(this);
    return selected;
}

// The chooser list's entry the user takes: the only one without asking, else the one chosen
// in "Which programmer?"; -1 for none.
int TMainForm::ChooseProgrammer() const {
    const size_t count = programmerList_->size();
    // With no entries the result is -1; with one, it is index 0 and no dialog is shown.
    if (count < 2)
        return count == 1 ? 0 : -1;
    // The chooser needs a non-const parent, hence the const_cast.
    TChooseImageForm chooser(const_cast<TMainForm*>(this));
    chooser.ClearItems();
    chooser.setWindowTitle(QStringLiteral("Which programmer?"));
    for (const TProgItem& item : *programmerList_)
        chooser.AddItem(item.Bitmap(), QString::fromStdString(item.ProgrammerName()));
    // Any result other than Accepted, such as closing the dialog, counts as no choice.
    if (chooser.exec() != QDialog::Accepted)
        return -1;
    return chooser.SelectedIndex();
}

TProgDLL* TMainForm::FindProgrammerOnInterface(const std::string& interfaceName) {
    Status().Push("Attempting to find any programmer on " + interfaceName, this);
    TProgDLL* selected = nullptr;
    // Each pass replaces driver, which frees one that did not answer; the walk ends at the first
    // null.
    for (std::unique_ptr<TProgDLL> driver = FirstProgrammerDLL(Config().ProgrammerDir); driver;
         driver = NextProgrammerDLL()) {
        const std::string name = driver->GetProgrammerName();
        Status().Push("Attempting to find " + name + " on " + interfaceName, this);
        repaint();
        AddLogLine(objectName().toStdString() + ": Loading " + name, 4);
        const std::string answer = AskForInterface(*driver, interfaceName);
        Status().Pop(this);
        // The first driver that answers is selected, taking ownership, and the walk stops.
        if (!answer.empty()) {
            selected = ProgrammerSelected(std::move(driver), answer);
            break;
        }
    }
    // The walk is reset in every case, so a later NextProgrammerDLL call finds nothing left to
    // load.
    EndProgrammerScan();
    Status().Pop(this);
    return selected;
}

TProgDLL* TMainForm::LoadDemoProgrammer() {
    const std::string directory = Config().ProgrammerDir;
    // Only files with the .dll extension are listed; they are then matched with case ignored.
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
    // The path uses the file name as listed, keeping its own capitalization.
    std::unique_ptr<TProgDLL> driver = MakeDriver(directory + "/" + *demo);
    return driver ? ProgrammerSelected(std::move(driver), "Demo") : nullptr;
}

TProgDLL* TMainForm::ProgrammerSelected(std::unique_ptr<TProgDLL> driver,
                                        const std::string& interfaceName) {
    // programmer_ takes ownership, and any driver it held before is destroyed here.
    programmer_ = std::move(driver);
    selectedInterface_ = interfaceName;
    // The programmer's aux menu is filled only in debug mode.
    if (DebugMode)
        ShowProgrammerAuxMenu();
    // A demo interface, in any capitalization, is not remembered, so the next start does not try
    // the demo driver first.
    if (UpperCase(interfaceName) != "DEMO") {
        Config().WriteString("LastProgrammer", "DLLName", programmer_->LibraryPath());
        Config().WriteString("LastProgrammer", "Interface", interfaceName);
    }
    AddLogLine(objectName().toStdString() +
                   ": Programmer selected: " + programmer_->GetProgrammerName(),
               3);
    return programmer_.get();
}

void TMainForm::ShowProgrammerAuxMenu() {
    // The menu is found by the name BuildMenus gave it; without it, nothing is shown.
    auto* auxProg = findChild<QMenu*>(QStringLiteral("AuxProg1"));
    std::vector<std::string> lines;
    if (!auxProg || !programmer_->FillAuxMenu(&lines))
        return;
    auxProg->clear();
    AddAuxItems(*auxProg, lines, [this](int32_t line) {
        if (programmer_)
            programmer_->AuxItemClick(line);
    });
    auxProg->menuAction()->setVisible(true);
}

std::unique_ptr<TProgDLL> TMainForm::FirstProgrammerDLL(const std::string& directory) {
    // The walk keeps the directory, a snapshot of its .dll files and the next index, so
    // NextProgrammerDLL carries on where it stopped.
    walk_ = {directory, platform::ListFiles(directory, ".dll"), 0};
    return NextProgrammerDLL();
}

std::unique_ptr<TProgDLL> TMainForm::NextProgrammerDLL() {
    while (walk_.Next < walk_.Files.size()) {
        const std::string& name = walk_.Files[walk_.Next++];
        // The demo driver and its sibling are passed over.
        if (SkippedByWalk(name))
            continue;
        // A driver that fails ends the walk: the files after it are not tried.
        std::unique_ptr<TProgDLL> driver = MakeDriver(walk_.Directory + "/" + name);
        if (!driver)
            walk_.Next = walk_.Files.size();
        // A null returned for a failure also ends the caller's loop.
        return driver;
    }
    return nullptr;
}

void TMainForm::EndProgrammerScan() {
    // An empty walk has no files, so NextProgrammerDLL returns null afterwards.
    walk_ = {};
}

void TMainForm::BuildProgrammerList() {
    // The list is freed first, so a rebuild starts from an empty list.
    FreeProgrammerList();
    programmerList_ = std::make_unique<std::vector<TProgItem>>();
    // Each loaded driver becomes one item and is freed when the loop takes the next one.
    for (std::unique_ptr<TProgDLL> driver = FirstProgrammerDLL(Config().ProgrammerDir); driver;
         driver = NextProgrammerDLL())
        programmerList_->emplace_back(*driver);
    EndProgrammerScan();
}

void TMainForm::FreeProgrammerList() {
    // ScanAllProgrammers builds the list again when it next needs it.
    programmerList_.reset();
}

} // namespace zuv::ui
