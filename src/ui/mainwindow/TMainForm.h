#pragma once
// The program's main window: the log, the active device's ranges in the buffer and in the
// device, the checksums, the programmer's modules, a button and a menu item for every device
// operation and extra function, and the status bar. It holds the programmer driver for the
// whole run, and on its first showing finds the programmer and activates a device.
#include <QMainWindow>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/buffer/TDevGeometry.h"
#include "framework/log/TStatusListener.h"

class QAction;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QStatusBar;

namespace zuv {
class TDevDLL;
class TProgDLL;
} // namespace zuv

namespace zuv::ui {

class TBufferEditForm;
class TDevNoteForm;
class THexEdit;
class TExeVersion;
class TProgItem;
class TSplashScreen;
class TLogBoxDisplay;

// The four numbers of the splits and sets dialog.
struct TSplitCounts {
    int32_t Splits = 1;
    int32_t SelectedSplit = 1;
    int32_t Sets = 1;
    int32_t SelectedSet = 1;
};

class TMainForm : public QMainWindow, private TStatusListener {
    Q_OBJECT
public:
    // The other forms that the window drives; the program hands them over as it makes them.
    struct Peers {
        // The device selection dialog: selects a device for the programmer, at start-up the stored
        // one without asking; answers whether a device was selected.
        std::function<bool(TProgDLL* programmer)> AutoSelectDevice;
        // The splits and sets dialog, modal: the four numbers, or none when it was cancelled.
        std::function<std::optional<TSplitCounts>(const TDevGeometry& geometry)> ChooseSplits;
        // The buffer editor window.
        TBufferEditForm* BufferEditor = nullptr;
        // On the screen from start-up until programmer discovery ends.
        TSplashScreen* Splash = nullptr;
        // The device notes window, shown on request.
        TDevNoteForm* DeviceNotes = nullptr;
    };

    // The device the selection dialog chose last.
    struct CurrentDevice {
        std::string LibraryPath;
        std::string Device;
        std::string Manufacturer;
        std::string Package;
        int32_t PinCount = 0;
        int32_t Width = 0;
    };

    explicit TMainForm(QWidget* owner = nullptr);
    ~TMainForm() override;

    void SetPeers(Peers peers) { peers_ = std::move(peers); }
    // The programmer that discovery found; the window owns it from now on.
    void SetProgrammer(std::unique_ptr<TProgDLL> programmer);
    TProgDLL* Programmer() const { return programmer_.get(); }
    CurrentDevice& Current() { return current_; }

    void UpdateCaption();
    void SelectDeviceAtStart();
    void DeviceChanged();
    void RefreshDeviceDisplay();
    void ShowDeviceRange();
    void ShowBufferRange();
    void UpdateFunctionButtons();
    void ClearMiscFunctions();
    void BuildMiscFunctions();
    void ShowModules();
    void EnableDevicePointers(bool enabled);
    void ApplySplits(const TSplitCounts& counts);
    // The geometry notification that device activation installs into each new device wrapper.
    TDevGeometry::ChangeHandler GeometryHandler();
    void GeometryChanged(bool valid);
    void ShowSplitsCaption();
    // "Splits(1:2) and Sets(3:4)" for the selected split 1 of 2 and the selected set 3 of 4.
    static QString SplitsCaption(const TSplitCounts& counts);
    void BufferChecksumChanged(int32_t checksum);
    void UpdateMinimumSize();
    int MinimumWidth() const { return minimumWidth_; }
    int MinimumHeight() const { return minimumHeight_; }
    // " - v1.1 (Release 0, Build 2)" for the file version 1.1.0.2.
    static QString VersionText(const TExeVersion& version);

    // The frame of every device function: busy cursor, windows disabled, status text.
    void BeginDeviceFunction(const QString& name);
    void EndDeviceFunction(const QString& name, int32_t result);

    // The recently used files, appended to the File menu behind its separator.
    void ClearRecentFilesMenu();
    void BuildRecentFilesMenu();

    // Finds the programmer; false when there is none and the program is to end.
    bool ConnectProgrammer();
    // Each road of discovery: the driver found, held by the window from now on, or null.
    TProgDLL* TryLastProgrammer();
    TProgDLL* ScanAllProgrammers();
    TProgDLL* FindProgrammerOnInterface(const std::string& interfaceName);
    TProgDLL* LoadDemoProgrammer();
    TProgDLL* ProgrammerSelected(std::unique_ptr<TProgDLL> driver,
                                 const std::string& interfaceName);
    const std::string& SelectedInterface() const { return selectedInterface_; }
    // The walk over the drivers of a directory; one walk at a time.
    std::unique_ptr<TProgDLL> FirstProgrammerDLL(const std::string& directory);
    std::unique_ptr<TProgDLL> NextProgrammerDLL();
    void EndProgrammerScan();
    // The programmer chooser list, built from the walk.
    void BuildProgrammerList();
    void FreeProgrammerList();
    void FormClose();

    TExeVersion* ExeVersion() const { return exeVersion_; }

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void StatusChanged(int32_t imageIndex, const std::string& text, const void* callerId) override;

    void BuildForm();
    void BuildFunctionPanel();
    void BuildDevicePointers();
    void FitFunctionButtons();
    void FitSplitsButton();
    void FitDevicePointers(const std::vector<QWidget*>& fieldCaptions,
                           const std::vector<QWidget*>& moduleCaptions);
    void BuildBottomPanel();
    void BuildMenus();
    void BuildLogLevelPopup();
    QPushButton* AddButton(QWidget* parent, const char* name, const QString& caption,
                           const QString& hint, QRect place);
    THexEdit* AddHexEdit(QWidget* parent, const char* name, const QString& hint, QRect place);
    QLabel* AddLabel(QWidget* parent, const char* name, const QString& text, QRect place);
    QAction* AddAction(QMenu* menu, const char* name, const QString& caption,
                       const QKeySequence& shortcut = {});
    void LayOutClient();
    void FormShow();
    void FormHide();
    void FirstShow();
    void FormResize();
    void CheckLogLevelItem();

    QPushButton* AddMiscButton(const QString& caption, int32_t tag);
    void AddByteSwapButton();
    void ShowByteSwapState(QPushButton& button, bool on);
    void ByteSwapClick();
    void MiscButtonClick();
    void MiscMenuClick();
    void RunMiscFunction(const QString& caption, int32_t tag);
    void SplitsButtonClick();
    void DevOffsetStartExit();
    void DevOffsetEndExit();
    void Fatal1Click();
    void About1Click();
    void Buffer1Click();

    // The driver files of the walk in progress and the next one to try.
    struct TProgrammerWalk {
        std::string Directory;
        std::vector<std::string> Files;
        size_t Next = 0;
    };
    int ChooseProgrammer() const;
    void ShowProgrammerAuxMenu();
    // In debug mode, the device library's own menu under "Aux Dev".
    void ShowDeviceAuxMenu();
    // The lines as items of the menu; a click hands the item's line number, from 1, on.
    void AddAuxItems(QMenu& menu, const std::vector<std::string>& lines,
                     const std::function<void(int32_t line)>& click);
    // The commands behind the buttons and menus (TMainFormCommands.cpp).
    void ConnectCommands();
    void BuildLogPopupItems();
    void ReadButtonClick();
    void BlankChkButtonClick();
    void VerifyButtonClick();
    void ProgButtonClick();
    void EraseButtonClick();
    // Runs one call in the device-function frame, which closes even when the call throws.
    int32_t RunDeviceFunction(const QString& name, const std::function<int32_t(TDevDLL&)>& call);
    // A device operation in that frame; the device checksum display follows.
    void RunDeviceOperation(const QString& name, const std::function<int32_t(TDevDLL&)>& call);
    void DevChkBtnClick();
    void BuffOffsetStartExit();
    void BuffOffsetEndExit();
    // The field's value to the geometry, then both ranges shown as the geometry holds them.
    void ApplyOffset(void (TDevGeometry::*set)(int32_t), const THexEdit& field);
    void ClearLog1Click();
    void Copytoclipboard1Click();
    void SendtoFile1Click();
    void CloseLog1Click();
    void LoadFileButtonClick();
    void SaveFileButtonClick();
    void RecentFileClick();
    void Exit1Click();
    void Contents1Click();
    void DeviceNotes1Click();

    Peers peers_;
    CurrentDevice current_;
    std::unique_ptr<TProgDLL> programmer_;
    std::string selectedInterface_;
    TProgrammerWalk walk_;
    std::unique_ptr<std::vector<TProgItem>> programmerList_;
    bool programmerFound_ = false;
    bool deviceChosen_ = false;
    bool firstShowingDone_ = false;
    int minimumWidth_ = 0;
    int minimumHeight_ = 0;

    QWidget* client_ = nullptr;
    QWidget* functionPanel_ = nullptr;
    QWidget* devSelectPanel_ = nullptr;
    QWidget* deviceFunctions_ = nullptr;
    QWidget* miscFunctionPanel_ = nullptr;
    QPushButton* eraseButton_ = nullptr;
    QPushButton* blankChkButton_ = nullptr;
    QPushButton* progButton_ = nullptr;
    QPushButton* verifyButton_ = nullptr;
    QPushButton* readButton_ = nullptr;
    QWidget* devicePointers_ = nullptr;
    QPushButton* splitsButton_ = nullptr;
    QWidget* devPointerPanel_ = nullptr;
    THexEdit* devOffsetStart_ = nullptr;
    THexEdit* devOffsetEnd_ = nullptr;
    THexEdit* buffOffsetStart_ = nullptr;
    THexEdit* buffOffsetEnd_ = nullptr;
    THexEdit* buffChecksum_ = nullptr;
    THexEdit* devChecksum_ = nullptr;
    QLabel* sockMod_ = nullptr;
    QLabel* familyMod_ = nullptr;
    QPlainTextEdit* logBox_ = nullptr;
    QWidget* bottomPanel_ = nullptr;
    QStatusBar* mainStatusBar_ = nullptr;
    QWidget* indicatorPanel_ = nullptr;
    QMenu* fileMenu_ = nullptr;
    QMenu* deviceFuncMenu_ = nullptr;
    QMenu* auxDev_ = nullptr;
    QMenu* logLvlPopup_ = nullptr;
    QAction* closeLog1_ = nullptr;
    TExeVersion* exeVersion_ = nullptr;
    std::unique_ptr<TLogBoxDisplay> logDisplay_;
};

} // namespace zuv::ui
