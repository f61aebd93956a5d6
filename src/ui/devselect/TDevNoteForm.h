#pragma once
// "Device Notes": the notes a device library carries for its devices, with the choice whether
// the window shows itself after each device selection. Device activation fills it.
#include <QWidget>

class QCheckBox;
class QPushButton;
class QTextEdit;

namespace zuv::ui {

class TDevNoteForm : public QWidget {
    Q_OBJECT
public:
    explicit TDevNoteForm(QWidget* owner = nullptr);

    QTextEdit* DevNote() const { return devNote_; }
    QCheckBox* ShowNote() const { return showNote_; }

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void ShowNoteClick();
    void StorePlacement();

    QTextEdit* devNote_;
    QCheckBox* showNote_;
    QPushButton* bitBtn1_;
};

} // namespace zuv::ui
