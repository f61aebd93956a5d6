#pragma once
// A small window holding one full progress bar.
#include <QWidget>

class QProgressBar;

namespace zuv::ui {

class TProgressForm : public QWidget {
    Q_OBJECT
public:
    explicit TProgressForm(QWidget* owner = nullptr);

    QProgressBar* ProgressBar() const { return progressBar_; }

private:
    QProgressBar* progressBar_;
};

} // namespace zuv::ui
