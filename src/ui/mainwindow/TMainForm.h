#pragma once
// The program's main window: the log, the active device's ranges in the buffer and in the
// device, the checksums, the programmer's modules, a button and a menu item for every device
// operation and extra function, and the status bar. It holds the programmer driver for the
// whole run: on its first showing it asks programmer discovery for one, then activates a device.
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
    // The other forms that the window drives, all required: the windows are references, and a
    // missing dialog or command throws std::logic_error when the window is made.
    struct Peers {
        // The device selection dialog: selects a device for the programmer, at start-up the stored
        // one without asking; answers whether a device was selected.
        std::function<bool(const std::shared_ptr<TProgDLL>& programmer)> AutoSelectDevice;
        // The splits and sets dialog, modal: the four numbers, or none when it was cancelled.
        std::function<std::optional<TSplitCounts>(const TDevGeometry& geometry)> ChooseSplits;
        // The preferences dialog, modal.
        std::function<void()> ShowPreferences;
        TBufferEditForm& BufferEditor;
        // On the screen from start-up until programmer discovery ends.
        TSplashScreen& Splash;
        // The device notes window, shown on request.
        TDevNoteForm& DeviceNotes;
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

    explicit TMainForm(Peers peers, QWidget* owner = nullptr);
    ~TMainForm() override;

    // A programmer handed over before the first showing spares the window its discovery; the
    // window owns it from now on.
    void SetProgrammer(std::unique_ptr<TProgDLL> programmer);
    const std::shared_ptr<TProgDLL>& Programmer() const { return programmer_; }
    CurrentDevice& Current() { return current_; }
    TExeVersion* ExeVersion() const { return exeVersion_; }

    // Called by the device selection dialog after it activated the device chosen in it.
    void DeviceChanged();
    // The geometry notification that device activation installs into each new device wrapper.
    TDevGeometry::ChangeHandler GeometryHandler();
    // The recently used files, appended to the File menu behind its separator.
    void BuildRecentFilesMenu();

    // " - v1.1 (Release 0, Build 2)" for the file version 1.1.0.2.
    static QString VersionText(const TExeVersion& version);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The window's life (TMainForm.cpp).
    void StatusChanged(int32_t imageIndex, const std::string& text, const void* callerId) override;
    void UpdateCaption();
    void FormShow();
    void FirstShow();
    void CheckLogLevelItem();
    void FormHide();
    void FormClose();
    // The frame of every device function: busy cursor, windows disabled, status text.
    void BeginDeviceFunction(const QString& name);
    void EndDeviceFunction(const QString& name, int32_t result);

    // What the window shows of the active device (TMainFormDevice.cpp).
    // Behind the "Device" button and the "Select" command, and at the first showing.
    void SelectDeviceAtStart();
    // In debug mode, the programmer driver's own menu under "Aux Prog".
    void ShowProgrammerAuxMenu();
    // In debug mode, the device library's own menu under "Aux Dev".
    void ShowDeviceAuxMenu();
    // The lines as items of the menu; a click hands the item's line number, from 1, on.
    void AddAuxItems(QMenu& menu, const std::vector<std::string>& lines,
                     const std::function<void(int32_t line)>& click);
    void RefreshDeviceDisplay();
    void ShowDeviceRange();
    void ShowBufferRange();
    void UpdateFunctionButtons();
    void ClearMiscFunctions();
    QPushButton* AddMiscButton(const QString& caption, int32_t tag);
    void BuildMiscFunctions();
    void AddByteSwapButton();
    void TabThroughMiscButtons();
    void ShowByteSwapState(QPushButton& button, bool on);
    void ShowModules();
    void EnableDevicePointers(bool enabled);
    void ApplySplits(const TSplitCounts& counts);
    void GeometryChanged(bool valid);
    void ShowSplitsCaption();
    // "Splits(1:2) and Sets(3:4)" for the selected split 1 of 2 and the selected set 3 of 4.
    static QString SplitsCaption(const TSplitCounts& counts);
    // Eight digits, or nothing when there is no checksum.
    static void ShowChecksum(THexEdit& field, std::optional<int32_t> checksum);

    // The controls (TMainFormControls.cpp).
    void BuildForm();
    QPushButton* AddButton(QWidget* parent, const char* name, const QString& caption,
                           const QString& hint, QRect place);
    THexEdit* AddHexEdit(QWidget* parent, const char* name, const QString& hint, QRect place);
    QAction* AddAction(QMenu* menu, const char* name, const QString& caption,
                       const QKeySequence& shortcut = {});
    void BuildFunctionPanel();
    void FitFunctionButtons();
    void BuildDevicePointers();
    void FitSplitsButton();
    void FitDevicePointers(const std::vector<QWidget*>& fieldCaptions,
                           const std::vector<QWidget*>& moduleCaptions);
    void BuildBottomPanel();
    void BuildMenus();
    void BuildLogLevelPopup();
    void BuildLogPopupItems();
    void LayOutClient();
    void PlaceAtStart();
    void UpdateMinimumSize();
    void FormResize();
    void ClearRecentFilesMenu();

    // The commands behind the buttons and menus (TMainFormCommands.cpp).
    void ConnectCommands();
    // Runs one call in the device-function frame, which closes even when the call throws.
    int32_t RunDeviceFunction(const QString& name, const std::function<int32_t(TDevDLL&)>& call);
    // A device operation in that frame; the device checksum display follows.
    void RunDeviceOperation(const QString& name, const std::function<int32_t(TDevDLL&)>& call);
    void ReadButtonClick();
    void BlankChkButtonClick();
    void VerifyButtonClick();
    void ProgButtonClick();
    void EraseButtonClick();
    void BufferChkBtnClick();
    void DevChkBtnClick();
    // The field's value to the geometry, then both ranges shown as the geometry holds them.
    void ApplyOffset(void (TDevGeometry::*set)(int32_t), const THexEdit& field);
    void DevOffsetStartExit();
    void DevOffsetEndExit();
    void BuffOffsetStartExit();
    void BuffOffsetEndExit();
    void ByteSwapClick();
    void MiscButtonClick();
    void MiscMenuClick();
    void RunMiscFunction(const QString& caption, int32_t tag);
    void SplitsButtonClick();
    void ClearLog1Click();
    void Fatal1Click();
    void Copytoclipboard1Click();
    void SendtoFile1Click();
    void CloseLog1Click();
    void LoadFileButtonClick();
    void SaveFileButtonClick();
    void RecentFileClick();
    void Exit1Click();
    void Contents1Click();
    void DeviceNotes1Click();
    void MasterConfigClick();
    void About1Click();
    void Buffer1Click();

    Peers peers_;
    CurrentDevice current_;
    std::shared_ptr<TProgDLL> programmer_;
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
    QMenu* auxProg_ = nullptr;
    QMenu* auxDev_ = nullptr;
    QMenu* logLvlPopup_ = nullptr;
    QAction* closeLog1_ = nullptr;
    TExeVersion* exeVersion_ = nullptr;
    std::unique_ptr<TLogBoxDisplay> logDisplay_;
};

} // namespace zuv::ui
