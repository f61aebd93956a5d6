/*
 * Saves a buffer range through a file type. SaveWithDialog runs the save dialog and passes the
 * choice to SaveWithOptions. SaveWithOptions takes the name, fills the range fields, execs the
 * form and turns the filter index into a type. SaveWithType writes the file with the four field
 * values. Only after a save that succeeded is the "name","type" value pushed onto the recent save
 * names.
 */
#include "ui/dialogs/TSaveFileForm.h"

#include "framework/globals/Globals.h"
#include "framework/libraries/TFileTypeList.h"
#include "framework/libraries/TNFileType.h"
#include "framework/log/TStatusStack.h"
#include "framework/settings/SettingNames.h"
#include "framework/settings/TZUVConfig.h"
#include "platform/MessageBox.h"
#include "ui/widgets/TBusyCursor.h"
#include "ui/widgets/THexEdit.h"

namespace zuv::ui {

namespace {

// The current name sits under the key itself, and up to ten earlier ones under the key followed by
// 1 to 10.
constexpr int SaveNameHistory = 10;

} // namespace

TSaveFileForm::TSaveFileForm(QWidget* owner)
    : TFileOptionsForm(owner, QStringLiteral("SaveFileForm"), QStringLiteral("Save File - options"),
                       TDialogKind::Save, QStringLiteral("SaveDialog1")) {}

bool TSaveFileForm::SaveWithDialog(uint32_t fileStart, uint32_t fileEnd, uint32_t bufferStart,
                                   uint32_t bufferEnd) {
    if (!RunFileDialog(setting::RecentSaveFileName))
        return false;
    return SaveWithOptions(FileName(), fileStart, fileEnd, bufferStart, bufferEnd);
}

bool TSaveFileForm::SaveWithOptions(const std::string& fileName, uint32_t fileStart,
                                    uint32_t fileEnd, uint32_t bufferStart, uint32_t bufferEnd) {
    if (fileName.empty() || !TakeFileName(fileName))
        return false;
    SetFields(fileStart, fileEnd, bufferStart, bufferEnd);
    if (exec() != QDialog::Accepted)
        return false;
    TNFileType* type = TypeAt(FilterIndex());
    // A filter index with no type ends the save with false and no message.
    return type && SaveWithType(type);
}

bool TSaveFileForm::SaveWithType(TNFileType* type) {
    if (!type)
        return false;
    bool saved = false;
    {
        TBusyCursor busy;
        Status().Push("Saving " + FileName(), this);
        // The fields go to SaveFile as int32_t, as the recent load list stores them.
        saved = type->SaveFile(FileName(), static_cast<int32_t>(FileStart()->GetValue()),
                               static_cast<int32_t>(FileEnd()->GetValue()),
                               static_cast<int32_t>(BufferStart()->GetValue()),
                               static_cast<int32_t>(BufferEnd()->GetValue()));
        Status().Pop(this);
    }
    if (!saved) {
        platform::ShowMessageBox(FailureReason(*type), "Save Failed");
        return false;
    }
    RememberSaveName(RecentValue(FileName(), type->TypeName()));
    if (!SuccessDialogSuppressed())
        platform::ShowMessageBox("File saved successfully.", "Success");
    return true;
}

// Saving "b" while "a" is current moves key9 to key10 down to key1 to key2, puts "a" under key1
// and "b" under the key, and the old key10 value is lost. A value equal to the current one changes
// nothing, so saving the same file again does not fill the history.
void TSaveFileForm::RememberSaveName(const std::string& value) {
    TZUVConfig& config = Config();
    const SettingName& last = setting::RecentSaveFileName;
    const auto earlier = [&](int i) { return last.Key + std::to_string(i); };
    const std::string current = config.ReadString(last.Section, last.Key);
    if (value == current)
        return;
    for (int i = SaveNameHistory - 1; i >= 1; --i)
        config.WriteString(last.Section, earlier(i + 1),
                           config.ReadString(last.Section, earlier(i)));
    config.WriteString(last.Section, earlier(1), current);
    config.WriteString(last.Section, last.Key, value);
}

} // namespace zuv::ui
