#pragma once
// What the load and save dialogs share: the file range and buffer range fields, OK and Cancel,
// the file dialog over the joined filter of the file types with the last file and type
// preselected, and the form's placement kept across uses.
#include <QDialog>
#include <cstdint>
#include <string>

#include "framework/settings/SettingNames.h"

class QFileDialog;
class QLabel;
class QPushButton;

namespace zuv {
class TNFileType;
}

namespace zuv::ui {

class THexEdit;

class TFileOptionsForm : public QDialog {
    Q_OBJECT
public:
    // The file this dialog loads or saves; empty until one is chosen.
    const std::string& FileName() const { return fileName_; }
    // 1-based position of the chosen type in the file-type list, as the file dialog's filter.
    int FilterIndex() const { return filterIndex_; }
    void SetFilterIndex(int index) { filterIndex_ = index; }

    THexEdit* FileStart() const { return fileStart_; }
    THexEdit* FileEnd() const { return fileEnd_; }
    THexEdit* BufferStart() const { return bufferStart_; }
    THexEdit* BufferEnd() const { return bufferEnd_; }

    // The file dialog's filters for the joined filter "Name(*.a;*.b)|*.a;*.b|...", one per type.
    static QStringList NameFilters(const std::string& joinedFilter);
    // "name","type" as MostRecentlyUsed keeps it; a quote inside a name is doubled.
    static std::string RecentValue(const std::string& fileName, const std::string& typeName);

protected:
    // An open dialog for existing files only, or a save dialog that asks before overwriting.
    enum class TDialogKind { Open, Save };
    TFileOptionsForm(QWidget* owner, const QString& name, const QString& caption, TDialogKind kind,
                     const QString& dialogName);

    void SetFileName(const std::string& fileName) { fileName_ = fileName; }
    // Every load and save takes its file name here: one that no file type can be handed whole
    // is refused with a message, and false is the answer.
    bool TakeFileName(const std::string& fileName);
    void SetFields(uint32_t fileStart, uint32_t fileEnd, uint32_t bufferStart, uint32_t bufferEnd);
    // The type the filter index names, or null.
    static TNFileType* TypeAt(int filterIndex);
    // Runs the file dialog preset from the recent file setting; false when cancelled, else the
    // chosen file and type are taken.
    bool RunFileDialog(const SettingName& recent);
    // The library's reason, or "No reason given".
    static std::string FailureReason(const TNFileType& type);
    static bool SuccessDialogSuppressed();
    // The class name without its namespace, as log lines begin.
    std::string ClassName() const;
    // Room for the form's own controls ends at top: the buttons go below and the size is fixed.
    void PlaceButtons(int top);

    // Where the form opens while no placement is stored: over the window that opened it.
    virtual void PlaceFirst();

    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    THexEdit* AddRangeRow(const char* startName, const char* endName, const QString& caption,
                          int top, THexEdit** end);
    void PresetFileDialog(const SettingName& recent);

    THexEdit* fileStart_ = nullptr;
    THexEdit* fileEnd_ = nullptr;
    THexEdit* bufferStart_ = nullptr;
    THexEdit* bufferEnd_ = nullptr;
    QPushButton* okBtn_ = nullptr;
    QPushButton* cancelBtn_ = nullptr;
    QFileDialog* fileDialog_ = nullptr;
    std::string fileName_;
    int filterIndex_ = 1;
};

} // namespace zuv::ui
