#pragma once
// "Device Selection": the device tree of the device directory as six levels, from device type
// down to data width. A choice at one level narrows the next and pre-selects its first item, so
// a complete selection always exists; manufacturer and device can also be typed with
// completion. OK activates the chosen device. The dialog also holds device activation, which
// the main window asks for a device at start-up and from its select command.
#include <QDialog>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "framework/devices/TDeviceList.h"
#include "ui/devselect/TDevelopmentDLL.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QWidget;

namespace zuv {
class TProgDLL;
}

namespace zuv::ui {

class TDevNoteForm;
class TDevRecTreeForm;
class TMainForm;
class TRadioGroup;
class TTypeAheadEdit;

class TDevSelectForm : public QDialog {
    Q_OBJECT
public:
    // The forms the dialog works with, all required.
    struct Peers {
        // Learns the device chosen, follows its geometry and offers its notes.
        TMainForm& MainForm;
        TDevNoteForm& NoteForm;
        // The whole device tree, in debug mode.
        TDevRecTreeForm& TreeForm;
    };

    explicit TDevSelectForm(Peers peers, QWidget* owner = nullptr);
    ~TDevSelectForm() override;

    // The programmer wrapper whose devices the tree lists and which activation hands on.
    void SetProgrammer(std::shared_ptr<TProgDLL> programmer) {
        programmer_ = std::move(programmer);
    }

    // Shows the dialog modally; true when it closed with OK.
    bool ChooseDevice();
    // (Re)builds the tree from the device libraries of the directory and binds the lists.
    void SetupDevList(const std::string& directory);
    void ShowDebugInfo();
    void LoadDevelopmentDLL();

    // The stored device without asking while no device was activated in this run, else (or
    // when that fails) the dialog; true when a device was activated.
    bool AutoSelectDevice();
    // Makes the device the active one and stores the choice; true when the library selected
    // it. Raises the wrapper's error when the library cannot be used.
    bool UseDevice(const std::string& libraryPath, const std::string& manufacturer,
                   const std::string& alias, int32_t width, int32_t pincount,
                   const std::string& package, const std::string& device);
    static void ResetDeviceOptions();

    bool IsListBuilt() const { return listBuilt_; }
    bool IsDeviceUsed() const { return deviceUsed_; }
    TDeviceList* DeviceList() const { return devList_.get(); }

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildForm();
    QWidget* BuildManDevPanel(QWidget* parent);
    QWidget* BuildDebugPanel(QWidget* parent);
    QListWidget* AddList(QWidget* parent, const char* name, const QRect& place);
    TTypeAheadEdit* AddEdit(QWidget* parent, const char* name, const QRect& place);
    void ConnectLevels();

    // Showing and building.
    void PlaceBelowMainWindow();
    void PreloadStoredChoice();
    void ScanInto(const std::string& directory);
    void BindLists();
    bool TreeHasDevices() const;
    void RestoreStoredChoice();
    bool AskForDeviceDirectory(const std::string& directory);
    void LayOutTypes();
    void LayOutColumns();
    std::vector<int> WidestNames() const;
    static int ListWidthFor(const QListWidget& list, int nameWidth);
    void SizeDialog();

    // The levels: clicks cascade down, edits complete and highlight.
    void DeviceTypesClick();
    void ManuListBoxClick();
    void DeviceListBoxClick();
    void PackagesClick();
    void PincountsClick();
    void WidthsClick();
    void ManufacturerChange();
    void DeviceChange();
    void PlainEditChange(TTypeAheadEdit& edit, QListWidget& list);
    // The rule of the edit, which runs whenever its text changes.
    void ApplyEditRule(TTypeAheadEdit& edit);
    void FormKeyPress(const QString& text, int key);
    void MoveHighlight(QListWidget& list, int key);
    void ItemDblClick();
    void OKBtnClick();
    void CloseWithOK();
    void RescanBtnClick();
    void DbgDevTreeClick();

    // Helpers of the levels.
    using TreeSelect = void (TDeviceList::*)(const std::string&);
    void SelectInTree(TreeSelect select, const QString& name);
    void SyncLists();
    void SelectTypeIndex(int index);
    int MatchingRow(const QLineEdit& edit, const QListWidget& list) const;
    static void Complete(TTypeAheadEdit& edit, const QString& item, qsizetype typed);
    static void WriteEdit(QLineEdit& edit, const QString& text);
    void WriteEditAndApply(TTypeAheadEdit& edit, const QString& text);
    TDeviceRec* SelectedLeaf() const;

    // Activation.
    bool ActivateStoredDevice(const std::vector<std::string>& fields);
    void ShowNotes(const std::string& manufacturer, const std::string& device);
    void LogLine(const std::string& text, int32_t level) const;

    std::unique_ptr<TDeviceList> devList_;
    bool listBuilt_ = false;
    bool keyWasAlnum_ = false;
    bool inManuClick_ = false;
    bool inDeviceClick_ = false;
    bool inDeviceChange_ = false;
    bool deviceUsed_ = false;
    std::shared_ptr<TProgDLL> programmer_;
    TDevelopmentDLL developmentDLL_;
    Peers peers_;

    // The strings of each tree level, which the tree refills.
    TDeviceList::StringList typeStrings_;
    TDeviceList::StringList manufacturerStrings_;
    TDeviceList::StringList deviceStrings_;
    TDeviceList::StringList packageStrings_;
    TDeviceList::StringList pincountStrings_;
    TDeviceList::StringList widthStrings_;

    QWidget* typesManDevPanel_ = nullptr;
    QWidget* typesPanel_ = nullptr;
    QWidget* manDevPanel_ = nullptr;
    QWidget* debugPanelPanel_ = nullptr;
    TRadioGroup* deviceTypes_ = nullptr;
    QListWidget* manuListBox_ = nullptr;
    QListWidget* deviceListBox_ = nullptr;
    QListWidget* packages_ = nullptr;
    QListWidget* pincounts_ = nullptr;
    QListWidget* widths_ = nullptr;
    TTypeAheadEdit* manufacturer_ = nullptr;
    TTypeAheadEdit* device_ = nullptr;
    TTypeAheadEdit* package_ = nullptr;
    TTypeAheadEdit* pincount_ = nullptr;
    TTypeAheadEdit* widthBox_ = nullptr;
    QLineEdit* aliasEdit_ = nullptr;
    QLineEdit* adapterEdit_ = nullptr;
    QLineEdit* famModEdit_ = nullptr;
    QLineEdit* algFileEdit_ = nullptr;
    QPushButton* okBtn_ = nullptr;
    QPushButton* cancelBtn_ = nullptr;

    // One column of the dialog per listed level; the width is the stored one.
    struct TLevelColumn {
        QWidget* Caption = nullptr;
        QWidget* Edit = nullptr; // only the levels that are typed into show one
        QListWidget* List = nullptr;
        int StoredWidth = 0;
    };
    std::vector<TLevelColumn> columns_;
};

} // namespace zuv::ui
