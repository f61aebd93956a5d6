/*
 * Builds the question dialog: a wrapping label above a row of four buttons, each of which ends the
 * dialog with its own Result. The label text is composed in showEvent from the interface set
 * beforehand, so SetInterface must come before exec. Escape is swallowed, so the dialog ends only
 * through a button.
 */
#include "ui/mainwindow/TScanProg.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

#include "ui/widgets/DialogControls.h"
#include "ui/widgets/DialogUnits.h"
#include "ui/widgets/ScreenCentre.h"

namespace zuv::ui {

namespace {

constexpr int FormWidth = 409;
constexpr int FormHeight = 226;
constexpr int ButtonTop = 190;
// With a width of 90 and a step of 100, the buttons leave gaps of 10. At lefts 10, 110, 210 and
// 310 the last one ends at 400, inside the width of 409.
constexpr int ButtonWidth = 90;
constexpr int ButtonHeight = 25;
constexpr int ButtonStep = 100;

} // namespace

TScanProg::TScanProg(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      label1_(new QLabel(this)) {
    setObjectName(QStringLiteral("ScanProg"));
    setWindowTitle(QStringLiteral("Last known programmer not found"));
    FixSizeInFont(*this, {FormWidth, FormHeight});
    label1_->setObjectName(QStringLiteral("Label1"));
    label1_->setWordWrap(true);
    label1_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Spans the form less 10 on each side and ends at 180, which leaves 10 above the buttons at
    // 190.
    PlaceInFont(*label1_, {10, 10, FormWidth - 20, ButtonTop - 20});
    AddButton("ScanAllBtn", QStringLiteral("Scan All"), All, 10);
    AddButton("RescanBtn", QStringLiteral("Rescan"), Retry, 10 + ButtonStep);
    demoButton_ = AddButton("DemoBtn", QStringLiteral("Demo Mode"), Ignore, 10 + 2 * ButtonStep);
    // Enter picks demo mode.
    demoButton_->setDefault(true);
    AddButton("AbortBtn", QStringLiteral("Abort"), Abort, 10 + 3 * ButtonStep);
}

QPushButton* TScanProg::AddButton(const char* name, const QString& caption, Result result,
                                  int left) {
    auto* button = new QPushButton(caption, this);
    button->setObjectName(QString::fromLatin1(name));
    PlaceInFont(*button, {left, ButtonTop, ButtonWidth, ButtonHeight});
    // The captured Result becomes exec's return value; for example, Scan All returns 8.
    connect(button, &QPushButton::clicked, this, [this, result] { done(result); });
    return button;
}

void TScanProg::showEvent(QShowEvent* event) {
    // Composed at showing time rather than in the constructor, so it picks up the interface set
    // after construction.
    label1_->setText(
        "No programmers were found on the last known interface (" + interface_ +
        ").\n\nScanning all of the interfaces on your computer may cause printers and other "
        "connected devices to reset themselves, possibly resulting in loss of data.Would you "
        "like to scan all interfaces for a programmer?\n\nClick \"Demo\" to Stop scanning for a "
        "programmer and enter demo mode,\nClick \"Rescan\" to scan the last known interface "
        "again,\nor Click \"Scan All\" to scan ALL interfaces\n");
    // Grown before centring, so the centring uses the final size.
    GrowToWrappedText(*label1_);
    CentreOnScreen(*this);
    demoButton_->setFocus();
    QDialog::showEvent(event);
}

// No button cancels the question: Esc, which would close it as rejected and start the search
// again unasked, is no answer.
void TScanProg::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace zuv::ui
