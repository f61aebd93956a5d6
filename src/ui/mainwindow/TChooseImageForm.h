#pragma once
// A modal chooser that shows each choice as a 100 x 100 picture with a caption.
#include <QDialog>

class QListWidget;
class QPushButton;

namespace zuv::ui {

class TChooseImageForm : public QDialog {
    Q_OBJECT
public:
    explicit TChooseImageForm(QWidget* owner = nullptr);

    void ClearItems();
    void AddItem(const QPixmap& picture, const QString& caption);
    // The chosen row, or -1.
    int SelectedIndex() const;

    QListWidget* ProgList() const { return progList_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void ProgListDblClick();

    QListWidget* progList_;
    QPushButton* okBtn_;
    QPushButton* cancelBtn_;
};

} // namespace zuv::ui
