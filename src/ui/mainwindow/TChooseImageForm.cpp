/*
 * Builds a chooser: an icon-mode list of pictures above OK and Cancel. The caller empties and
 * fills the list through ClearItems and AddItem, shows the form modally and reads SelectedIndex; a
 * double click on an item accepts only once a line is selected.
 */
#include "ui/mainwindow/TChooseImageForm.h"

#include <QListWidget>
#include <QPushButton>

#include "ui/widgets/DialogControls.h"
#include "ui/widgets/DialogUnits.h"
#include "ui/widgets/ScreenCentre.h"

namespace zuv::ui {

namespace {

constexpr int FormWidth = 197;
constexpr int FormHeight = 478;
constexpr int PictureSize = 100;

} // namespace

TChooseImageForm::TChooseImageForm(QWidget* owner)
    : QDialog(owner), progList_(new QListWidget(this)), okBtn_(new QPushButton(this)),
      cancelBtn_(new QPushButton(this)) {
    setObjectName(QStringLiteral("ChooseImageForm"));
    setWindowTitle(QStringLiteral("Please make a choice"));
    SizeInFont(*this, {FormWidth, FormHeight});
    // Widening to the title can change width(), so the list and Cancel are placed from width()
    // after it.
    WidenToTitle(*this);
    const DialogUnits units(*this);

    progList_->setObjectName(QStringLiteral("ProgList"));
    // An 8-unit margin at each side; the list is FormHeight - 56 units tall, leaving room for the
    // buttons below.
    progList_->setGeometry(units.X(8), units.Y(8), width() - 2 * units.X(8),
                           units.Y(FormHeight - 56));
    progList_->setViewMode(QListView::IconMode);
    progList_->setIconSize(QSize(PictureSize, PictureSize));
    // Adjust lays the pictures out again when the list resizes; Static stops them being dragged.
    progList_->setResizeMode(QListView::Adjust);
    progList_->setMovement(QListView::Static);
    progList_->setMouseTracking(true);
    progList_->viewport()->setCursor(Qt::PointingHandCursor);
    connect(progList_, &QListWidget::itemDoubleClicked, this, &TChooseImageForm::ProgListDblClick);

    okBtn_->setObjectName(QStringLiteral("OKBtn"));
    okBtn_->setText(QStringLiteral("OK"));
    PlaceInFont(*okBtn_, {16, FormHeight - 38, 75, 25});
    okBtn_->setDefault(true);
    connect(okBtn_, &QPushButton::clicked, this, &QDialog::accept);

    cancelBtn_->setObjectName(QStringLiteral("CancelBtn"));
    cancelBtn_->setText(QStringLiteral("Cancel"));
    // Cancel sits 91 units in from the right edge, so it follows a form widened by its title.
    cancelBtn_->setGeometry(width() - units.X(91), units.Y(FormHeight - 38), units.X(75),
                            units.Y(25));
    connect(cancelBtn_, &QPushButton::clicked, this, &QDialog::reject);
}

void TChooseImageForm::ClearItems() {
    progList_->clear();
}

void TChooseImageForm::AddItem(const QPixmap& picture, const QString& caption) {
    // Each picture is stretched to 100 x 100 whatever its shape; a null pixmap stays null, giving
    // an empty icon.
    const QPixmap scaled = picture.isNull()
                               ? picture
                               : picture.scaled(PictureSize, PictureSize, Qt::IgnoreAspectRatio,
                                                Qt::SmoothTransformation);
    progList_->addItem(new QListWidgetItem(QIcon(scaled), caption));
}

int TChooseImageForm::SelectedIndex() const {
    const QList<QListWidgetItem*> selected = progList_->selectedItems();
    return selected.isEmpty() ? -1 : progList_->row(selected.first());
}

void TChooseImageForm::showEvent(QShowEvent* event) {
    // Centred on the screen at every showing.
    CentreOnScreen(*this);
    QDialog::showEvent(event);
}

void TChooseImageForm::ProgListDblClick() {
    if (SelectedIndex() >= 0)
        accept();
}

} // namespace zuv::ui
