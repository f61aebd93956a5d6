/*
 * Builds a tool window with a title bar, centred on the screen. Its only content is a progress bar
 * that fills it with no margins and starts full, at 100 of 100.
 */
#include "ui/mainwindow/TProgressForm.h"

#include <QProgressBar>
#include <QVBoxLayout>

#include "ui/widgets/DialogUnits.h"
#include "ui/widgets/ScreenCentre.h"

namespace zuv::ui {

TProgressForm::TProgressForm(QWidget* owner)
    : QWidget(owner, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      progressBar_(new QProgressBar(this)) {
    setObjectName(QStringLiteral("ProgressForm"));
    FixSizeInFont(*this, {303, 23});
    CentreOnScreen(*this);
    progressBar_->setObjectName(QStringLiteral("ProgressBar"));
    progressBar_->setRange(0, 100);
    // Starts at its maximum; the owner changes it through ProgressBar().
    progressBar_->setValue(100);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(progressBar_);
}

} // namespace zuv::ui
