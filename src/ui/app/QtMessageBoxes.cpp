#include "ui/app/QtMessageBoxes.h"

#include <QApplication>
#include <QGridLayout>
#include <QMessageBox>
#include <QPointer>
#include <QSpacerItem>
#include <utility>
#include <vector>

#include "ui/app/TKeyboardReturn.h"
#include "ui/widgets/DialogUnits.h"

namespace zuv::ui {

namespace {

using platform::MsgButtons;
using platform::MsgIcon;

using ButtonAnswer = std::pair<QMessageBox::StandardButton, int>;

// The buttons left to right, each with the answer it gives.
std::vector<ButtonAnswer> Buttons(MsgButtons buttons) {
    using B = QMessageBox;
    switch (buttons) {
    case MsgButtons::Ok:
        return {{B::Ok, platform::IdOk}};
    case MsgButtons::OkCancel:
        return {{B::Ok, platform::IdOk}, {B::Cancel, platform::IdCancel}};
    case MsgButtons::YesNo:
        return {{B::Yes, platform::IdYes}, {B::No, platform::IdNo}};
    case MsgButtons::YesNoCancel:
        return {
            {B::Yes, platform::IdYes}, {B::No, platform::IdNo}, {B::Cancel, platform::IdCancel}};
    case MsgButtons::RetryCancel:
        return {{B::Retry, platform::IdRetry}, {B::Cancel, platform::IdCancel}};
    case MsgButtons::AbortRetryIgnore:
        return {{B::Abort, platform::IdAbort},
                {B::Retry, platform::IdRetry},
                {B::Ignore, platform::IdIgnore}};
    }
    return {{B::Ok, platform::IdOk}};
}

QMessageBox::Icon IconOf(MsgIcon icon) {
    switch (icon) {
    case MsgIcon::None:
        return QMessageBox::NoIcon;
    case MsgIcon::Information:
        return QMessageBox::Information;
    case MsgIcon::Warning:
        return QMessageBox::Warning;
    case MsgIcon::Error:
        return QMessageBox::Critical;
    case MsgIcon::Question:
        return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}

// Qt sizes a box by its text and buttons only: a row as wide as the title bar needs keeps the
// caption whole.
void KeepCaptionWhole(QMessageBox& box) {
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (!grid)
        return;
    grid->addItem(new QSpacerItem(DialogUnits::TitleWidth(box), 0), grid->rowCount(), 0, 1,
                  grid->columnCount());
}

QPointer<TKeyboardReturn>& KeyboardReturn() {
    static QPointer<TKeyboardReturn> watch;
    return watch;
}

// The box belongs to the window that asked, which the window manager keeps it over.
QWidget* Asker() {
    return KeyboardReturn() ? KeyboardReturn()->Asker() : QApplication::activeWindow();
}

} // namespace

int ShowQtMessageBox(const platform::MessageBoxRequest& request) {
    QMessageBox box(IconOf(request.icon), QString::fromStdString(request.caption),
                    QString::fromStdString(request.text), QMessageBox::NoButton, Asker());
    const std::vector<ButtonAnswer> buttons = Buttons(request.buttons);
    for (const ButtonAnswer& button : buttons)
        box.addButton(button.first);
    const auto index = static_cast<size_t>(request.defaultButton);
    box.setDefaultButton(buttons[index < buttons.size() ? index : 0].first);
    KeepCaptionWhole(box);
    const auto pressed = static_cast<QMessageBox::StandardButton>(box.exec());
    for (const ButtonAnswer& button : buttons) {
        if (button.first == pressed)
            return button.second;
    }
    // Closed without a button (Escape with no Cancel or No): the default button's answer.
    return platform::DefaultAnswer(request);
}

void InstallQtMessageBoxes() {
    if (!KeyboardReturn())
        KeyboardReturn() = new TKeyboardReturn(QApplication::instance());
    platform::SetMessageBoxHandler(ShowQtMessageBox);
}

} // namespace zuv::ui
