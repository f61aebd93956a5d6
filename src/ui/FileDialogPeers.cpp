/*
 * Fills the editor's peers with callbacks that each build a fresh load or save form on the stack,
 * run it over the range they are handed, and destroy it on return. The range is passed twice, as
 * file range and as buffer range. Loads answer with the file name the form ends with. The
 * callbacks keep the editor and the main form by reference, so both must outlive the peers.
 */
#include "ui/FileDialogPeers.h"

#include "ui/TLoadFileForm.h"
#include "ui/TMainForm.h"
#include "ui/TSaveFileForm.h"

namespace zuv::ui {

namespace {

// A load dialog owned by the editor that repaints it after a load while it is shown.
class EditorLoad {
public:
    explicit EditorLoad(TBufferEditForm& editor) : form_(&editor) {
        form_.SetRefreshGrids([&editor] {
            // A hidden editor is not repainted after a load.
            if (editor.isVisible())
                editor.RefreshGrids();
        });
    }
    TLoadFileForm& Form() { return form_; }
    QString FileName() const { return QString::fromStdString(form_.FileName()); }

private:
    TLoadFileForm form_;
};

} // namespace

void ConnectFileDialogs(TBufferEditForm& editor, TMainForm& mainForm,
                        TBufferEditForm::Peers& peers) {
    peers.LoadWithDialog = [&editor](TAddressRange range) {
        EditorLoad load(editor);
        load.Form().LoadWithDialog(range.Start, range.End, range.Start, range.End);
        return load.FileName();
    };
    peers.LoadDroppedFile = [&editor](const QString& fileName, TAddressRange range) {
        EditorLoad load(editor);
        load.Form().LoadDroppedFile(fileName.toStdString(), range.Start, range.End, range.Start,
                                    range.End);
        return load.FileName();
    };
    peers.SaveWithDialog = [&editor](TAddressRange range) {
        TSaveFileForm form(&editor);
        form.SaveWithDialog(range.Start, range.End, range.Start, range.End);
    };
    peers.BuildRecentFilesMenu = [&mainForm] { mainForm.BuildRecentFilesMenu(); };
}

} // namespace zuv::ui
