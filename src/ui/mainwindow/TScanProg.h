#pragma once
// "Last known programmer not found": asks what to do when no programmer answered. The caller
// sets the interface text, shows it modally and acts on the result.
#include <QDialog>

class QLabel;
class QPushButton;

namespace zuv::ui {

class TScanProg : public QDialog {
    Q_OBJECT
public:
    // The dialog's results; closing it any other way gives QDialog::Rejected.
    enum Result { Abort = 3, Retry = 4, Ignore = 5, All = 8 };

    explicit TScanProg(QWidget* owner = nullptr);

    void SetInterface(const QString& interfaceName) { interface_ = interfaceName; }

    QLabel* Label1() const { return label1_; }

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QPushButton* AddButton(const char* name, const QString& caption, Result result, int left);

    QString interface_;
    QLabel* label1_ = nullptr;
    QPushButton* demoButton_ = nullptr;
};

} // namespace zuv::ui
