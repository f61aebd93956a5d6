#pragma once
// The Preferences dialog's grid of file-type properties: caption and value in two columns,
// whole rows selected, and the in-place editors that a property opens over its value cell. Tab
// and Shift+Tab step from row to row and, past the last or the first, leave the grid.
#include <QTableWidget>

#include "framework/libraries/TPropEditor.h"

namespace zuv {
class TFileTypeProp;
}

namespace zuv::ui {

class TPropertyGrid : public QTableWidget, public TPropEditorHost {
    Q_OBJECT
public:
    static constexpr int RowHeight = 20;

    explicit TPropertyGrid(QWidget* owner = nullptr);

    // Opens the property's editor over column 1 of the row.
    void BeginEdit(TFileTypeProp& property, int row);
    // The open editor's control, or null.
    QWidget* EditorControl() const;
    int VisibleRowCount() const;

    std::unique_ptr<TPropEditor> MakeComboBox(const TPropEditorLayout& layout,
                                              const std::vector<std::string>& items,
                                              int selected) override;
    std::unique_ptr<TPropEditor> MakeEditField(const TPropEditorLayout& layout,
                                               const std::string& text) override;

signals:
    // Tab or Shift+Tab brought the focus to the grid while no editor was open on the row.
    void RowEntered(int row);

protected:
    bool focusNextPrevChild(bool next) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    bool RowUsable(int row) const;
    // Gives the focus to the control before or after the grid; false when there is none.
    bool LeaveGrid(bool next);
    std::unique_ptr<TPropEditor> Place(QWidget* control, const TPropEditorLayout& layout,
                                       int height);

    TFileTypeProp* opening_ = nullptr;
};

} // namespace zuv::ui
