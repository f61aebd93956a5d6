/*
 * Builds a column with a fixed gap at the top, a centred message, a list that takes all spare
 * height, and a fixed-height panel whose OK and Cancel buttons stay centred as the panel resizes.
 * The list's viewport and the panel are watched by eventFilter, which re-centres the buttons and
 * turns a double click into accept. Each show the program asks for places the form over its
 * opener.
 */
#include "ui/dialogs/TStringListChoice.h"

#include <QEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include "ui/widgets/DialogControls.h"
#include "ui/widgets/DialogUnits.h"
#include "ui/widgets/ScreenCentre.h"

namespace zuv::ui {

namespace {

constexpr int ButtonWidth = 72;
constexpr int ButtonHeight = 25;
constexpr int ButtonPanelHeight = 47;
constexpr int ButtonGap = 10;

// Sized in dialog units, then widened when the caption needs more room.
QPushButton* MakeButton(QWidget* parent, const char* name, const QString& caption) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->resize(DialogUnits(*parent).Size({ButtonWidth, ButtonHeight}));
    WidenToCaption(*button);
    return button;
}

} // namespace

TStringListChoice::TStringListChoice(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("StringListChoice"));
    setWindowTitle(QStringLiteral("List Box"));
    SizeInFont(*this, {184, 227});
    BuildForm();
}

void TStringListChoice::BuildForm() {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto* spacer = new QWidget(this);
    spacer->setObjectName(QStringLiteral("Panel2"));
    spacer->setFixedHeight(DialogUnits(*this).Y(13));
    layout->addWidget(spacer);

    message_ = new QLabel(QStringLiteral("Please choose a file type:"), this);
    message_->setObjectName(QStringLiteral("Message"));
    message_->setAlignment(Qt::AlignCenter);
    layout->addWidget(message_);

    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("List"));
    list_->addItems({QStringLiteral("Item 1"), QStringLiteral("Item 2")});
    // A double click anywhere in the list closes with OK, on a line or not.
    list_->viewport()->installEventFilter(this);
    layout->addWidget(list_, 1);

    buttonPanel_ = new QWidget(this);
    buttonPanel_->setObjectName(QStringLiteral("ButtonPanel"));
    buttonPanel_->setFixedHeight(DialogUnits(*this).Y(ButtonPanelHeight));
    buttonPanel_->installEventFilter(this);
    bitBtnOK_ = MakeButton(buttonPanel_, "BitBtnOK", QStringLiteral("OK"));
    bitBtnOK_->setDefault(true);
    bitBtnCancel_ = MakeButton(buttonPanel_, "BitBtnCancel", QStringLiteral("Cancel"));
    // This centres the buttons vertically; their x is set in ButtonPanelResize once the panel gets
    // its width.
    const int top = (buttonPanel_->height() - bitBtnOK_->height()) / 2;
    bitBtnOK_->move(bitBtnOK_->x(), top);
    bitBtnCancel_->move(bitBtnCancel_->x(), top);
    connect(bitBtnOK_, &QPushButton::clicked, this, &QDialog::accept);
    connect(bitBtnCancel_, &QPushButton::clicked, this, &QDialog::reject);
    layout->addWidget(buttonPanel_);
}

int TStringListChoice::SelectedIndex() const {
    const QList<QListWidgetItem*> selected = list_->selectedItems();
    // With nothing selected this is -1, else the row of the first selected line.
    return selected.isEmpty() ? -1 : list_->row(selected.first());
}

bool TStringListChoice::eventFilter(QObject* watched, QEvent* event) {
    if (watched == buttonPanel_ && event->type() == QEvent::Resize)
        ButtonPanelResize();
    if (watched == list_->viewport() && event->type() == QEvent::MouseButtonDblClick)
        accept();
    return QDialog::eventFilter(watched, event);
}

// Its owner may be a dialog that is not shown yet (a dropped file asks for its type first).
void TStringListChoice::showEvent(QShowEvent* event) {
    // Spontaneous shows come from the window system, such as a restore, and leave the window where
    // it is.
    if (!event->spontaneous())
        CentreOverOpener(*this);
    QDialog::showEvent(event);
}

void TStringListChoice::ButtonPanelResize() {
    // Example: a 200-pixel panel, a 72-pixel OK and a 14-pixel gap put OK at 100 - 72 - 7 = 21 and
    // Cancel at 107, the gap split around the middle.
    const int half = buttonPanel_->width() / 2;
    const int gap = DialogUnits(*this).X(ButtonGap);
    bitBtnOK_->move(half - bitBtnOK_->width() - gap / 2, bitBtnOK_->y());
    bitBtnCancel_->move(half + gap / 2, bitBtnCancel_->y());
}

} // namespace zuv::ui
