/*
 * Builds a fixed-size white tool window holding a picture, a centred word-wrapped text label and
 * an OK button, each placed through the font-based placement helpers. Each time it shows, it
 * centres itself on the screen and rebuilds the text from the application name, the current year
 * and the version parts read from its TExeVersion child, so year and version are read afresh on
 * every opening. OK accepts the dialog.
 */
#include "ui/dialogs/TAboutForm.h"

#include <QCoreApplication>
#include <QDate>
#include <QLabel>
#include <QPushButton>

#include "ui/app/ProgramBitmaps.h"
#include "ui/app/TExeVersion.h"
#include "ui/widgets/DialogUnits.h"
#include "ui/widgets/ScreenCentre.h"

namespace zuv::ui {

TAboutForm::TAboutForm(QWidget* owner)
    : QDialog(owner, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      image1_(new QLabel(this)), msgLabel_(new QLabel(this)), bitBtn1_(new QPushButton(this)),
      exeVersion_(new TExeVersion(this)) {
    setObjectName(QStringLiteral("AboutForm"));
    setWindowTitle(QStringLiteral("About ZUV"));
    FixSizeInFont(*this, {272, 349});
    setAutoFillBackground(true);
    // The palette's Window colour is painted only because auto-fill is on; only that one role of a
    // copy of the current palette changes.
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);

    image1_->setObjectName(QStringLiteral("Image1"));
    PlaceInFont(*image1_, {8, 8, 256, 192});
    image1_->setPixmap(LoadProgramPicture(QStringLiteral("About")));
    // Scaled contents stretch the picture to fill the 256 by 192 label whatever its own size.
    image1_->setScaledContents(true);

    msgLabel_->setObjectName(QStringLiteral("MsgLabel"));
    PlaceInFont(*msgLabel_, {7, 204, 257, 108});
    msgLabel_->setAlignment(Qt::AlignCenter);
    msgLabel_->setWordWrap(true);
    // The label's size is fixed: a smaller type keeps all seven lines in it when a long title
    // wraps.
    QFont small = msgLabel_->font();
    small.setPixelSize(11);
    msgLabel_->setFont(small);

    bitBtn1_->setObjectName(QStringLiteral("BitBtn1"));
    bitBtn1_->setText(QStringLiteral("OK"));
    PlaceInFont(*bitBtn1_, {98, 316, 75, 25});
    bitBtn1_->setDefault(true);
    connect(bitBtn1_, &QPushButton::clicked, this, &QDialog::accept);

    exeVersion_->setObjectName(QStringLiteral("ExeVersion"));
}

void TAboutForm::showEvent(QShowEvent* event) {
    // Centring comes before the text is set, so it is done on every showing, not only the first.
    CentreOnScreen(*this);
    FormShow();
    QDialog::showEvent(event);
}

void TAboutForm::FormShow() {
    const QString year = QString::number(QDate::currentDate().year());
    msgLabel_->setText(QCoreApplication::applicationName() + " for Windows 95/98/NT/2000\n\n" +
                       "Copyright (C) " + year + " VADEZEVO\nAll rights reserved.\n" + "Version " +
                       exeVersion_->GetMajorVersion() + exeVersion_->GetMinorVersion() + "\n" +
                       "Release " + exeVersion_->GetRelease() + "\n" + "Build " +
                       exeVersion_->GetBuild());
}

} // namespace zuv::ui
