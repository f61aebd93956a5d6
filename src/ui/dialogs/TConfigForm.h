#pragma once
// The "Preferences" dialog: the yes/no settings that steer file loading, the device operations
// and the developer aids, and the properties that the file-type libraries declare, edited in a
// grid with in-place editors. OK writes the settings and applies the property edits; Cancel
// drops the edits. Its checksum and serialization pages are built but never shown; the developer
// page is a tab in debug mode only.
#include <QDialog>
#include <map>
#include <string>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QTabWidget;

namespace zuv {
class TNFileType;
}

namespace zuv::ui {

class TPropertyGrid;
class TStringInputForm;
class THexEdit;

class TConfigForm : public QDialog {
    Q_OBJECT
public:
    explicit TConfigForm(QWidget* owner = nullptr);

    // The prompt that serves the checksum tab's New; made after this form.
    void SetStringInput(TStringInputForm* stringInput) { stringInput_ = stringInput; }

    QTabWidget* Pages() const { return pages_; }
    QComboBox* FileTypeBox() const { return fileTypeBox_; }
    TPropertyGrid* Properties() const { return properties_; }
    QLabel* Description() const { return description_; }
    // By object name, as "SuppressVerify".
    QCheckBox* CheckBox(const std::string& name) const;
    int OpenRow() const { return openRow_; }

    void LoadSettings();
    void SaveSettings();
    void SetHints();
    void EndPropertyEdit();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void BuildFileLoadSavePage();
    void BuildDevicesPage();
    void BuildDeveloperPage();
    void BuildChecksumPage();
    void BuildSerializationPage();
    QWidget* AddPage(const char* name, const QString& caption);
    QWidget* AddHiddenPage(const char* name);
    void AddPageKeys();
    void ShowDeveloperPage(bool shown);
    void AddCheckBoxes(QWidget* parent, const char* page, const std::string& group, int top);

    void FormShow();
    void FormHide();
    void BitBtn2Click();
    void BitBtn1Click();
    void FileTypeBoxChange();
    QString PropertiesDrawCell(int column, int row) const;
    bool PropertiesSelectCell(int row);
    void PropertiesTopLeftChanged();
    void ChecksumInBufferClick();
    void BitBtn3Click();

    // Grid rows follow the current row the user picks, unless the property refuses.
    void GridRowChosen(int row, int previousRow);
    void GridRowPressed(int row);
    void SetGridRow(int row);
    void RepaintGrid();
    int PropertyCount() const;
    void OpenEditor(int row);

    TStringInputForm* stringInput_ = nullptr;
    QTabWidget* pages_;
    QWidget* developerPage_ = nullptr;
    QComboBox* fileTypeBox_ = nullptr;
    TPropertyGrid* properties_ = nullptr;
    QLabel* description_ = nullptr;
    QCheckBox* checksumInBuffer_ = nullptr;
    THexEdit* checksumAtAddress_ = nullptr;
    QPushButton* bitBtn1_ = nullptr;
    QPushButton* bitBtn2_ = nullptr;
    std::map<std::string, QCheckBox*> checkBoxes_;
    TNFileType* fileType_ = nullptr;
    int openRow_ = -1;
};

} // namespace zuv::ui
