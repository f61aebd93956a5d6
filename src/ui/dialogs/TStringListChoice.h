#pragma once
// Lets the user pick one line of a list. The caller sets the caption, the message, the width
// and the lines, shows it modally and reads the list's current row after OK (-1 for none). It
// opens over the window the user works in.
#include <QDialog>

class QLabel;
class QListWidget;
class QPushButton;

namespace zuv::ui {

class TStringListChoice : public QDialog {
    Q_OBJECT
public:
    explicit TStringListChoice(QWidget* owner = nullptr);

    // The selected line, or -1.
    int SelectedIndex() const;

    QLabel* Message() const { return message_; }
    QListWidget* List() const { return list_; }
    QWidget* ButtonPanel() const { return buttonPanel_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void BuildForm();
    void ButtonPanelResize();

    QLabel* message_ = nullptr;
    QListWidget* list_ = nullptr;
    QWidget* buttonPanel_ = nullptr;
    QPushButton* bitBtnOK_ = nullptr;
    QPushButton* bitBtnCancel_ = nullptr;
};

} // namespace zuv::ui
