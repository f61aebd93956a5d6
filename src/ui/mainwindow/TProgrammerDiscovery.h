#pragma once
// Programmer discovery, run by the main window at its first showing: finds the programmer
// driver and the interface it answers on. It tries the driver and interface used last, else the
// driver chosen among those of the programmer directory, and otherwise lets the user scan all
// drivers again, rescan the last interface, choose demo mode or end the program. The splash
// screen is up while it runs. One discovery at a time; the chooser list and the directory walk
// live only while it runs.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ui/mainwindow/TProgItem.h"

class QWidget;

namespace zuv {
class TProgDLL;
}

namespace zuv::ui {

class TSplashScreen;

class TProgrammerDiscovery {
public:
    // The window owns the dialogs, pushes the status texts, is named in the log lines and is
    // repainted as the drivers are tried.
    TProgrammerDiscovery(QWidget& window, TSplashScreen& splash);
    ~TProgrammerDiscovery();
    TProgrammerDiscovery(const TProgrammerDiscovery&) = delete;
    TProgrammerDiscovery& operator=(const TProgrammerDiscovery&) = delete;

    // The driver found, stored back as the last programmer unless it is the demo; null when
    // there is none and the program is to end.
    std::unique_ptr<TProgDLL> Find();
    // The interface the driver found answered on; "Demo" in demo mode.
    const std::string& SelectedInterface() const { return selectedInterface_; }

private:
    // The driver files of the walk in progress and the next one to try.
    struct TWalk {
        std::string Directory;
        std::vector<std::string> Files;
        size_t Next = 0;
    };

    // Each road of discovery: the driver found, or null.
    std::unique_ptr<TProgDLL> TryLastProgrammer();
    std::unique_ptr<TProgDLL> ScanAllProgrammers();
    std::unique_ptr<TProgDLL> FindProgrammerOnInterface(const std::string& interfaceName);
    std::unique_ptr<TProgDLL> LoadDemoProgrammer();
    std::unique_ptr<TProgDLL> ProgrammerSelected(std::unique_ptr<TProgDLL> driver,
                                                 const std::string& interfaceName);
    // The chooser list's entry the user takes; -1 for none.
    int ChooseProgrammer();
    // The walk over the drivers of a directory.
    std::unique_ptr<TProgDLL> FirstProgrammerDLL(const std::string& directory);
    std::unique_ptr<TProgDLL> NextProgrammerDLL();
    void EndProgrammerScan();
    void BuildProgrammerList();
    // The window's name, which the log lines of discovery begin with.
    std::string WindowName() const;

    QWidget& window_;
    TSplashScreen& splash_;
    std::string selectedInterface_;
    TWalk walk_;
    // None until the first scan of all drivers needs it.
    std::optional<std::vector<TProgItem>> programmerList_;
};

} // namespace zuv::ui
